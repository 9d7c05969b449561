// Up to four variants of one object: the same level and start, other parameters, each in its own engine run,
// drawn as ghost trails with the first frame where each leaves the object's own path. Variants are a way of
// looking at the level, kept in the session, not edits of the level.
import { variantColour } from "../palette.js";
import { editProperty, goTo } from "../actions.js";
import { directionName } from "../directions.js";
import { directionNames } from "../movement_facts.js";
import { paramsKey } from "../state.js";
import { element, rebuildIf } from "./dom.js";
import { renderPropertyGrid } from "./property_grid.js";

const MAX_VARIANTS = 4;

export function addVariant(store) {
  const { session, doc } = store.state;
  const params = structuredClone(doc.level.objects[session.selected].params ?? {});
  store.update(s => {
    if (!s.compare || s.compare.object !== s.selected) s.compare = { object: s.selected, variants: [], open: [] };
    if (s.compare.variants.length >= MAX_VARIANTS) return;
    s.compare.variants.push({ params });
    s.compare.open.push(false);
  });
}

export function clearVariants(store) {
  store.update(s => { s.compare = null; });
}

function removeVariant(store, k) {
  store.update(s => {
    s.compare.variants.splice(k, 1);
    s.compare.open.splice(k, 1);
    if (!s.compare.variants.length) s.compare = null;
  });
}

function valueText(names, row) {
  switch (row.kind) {
    case "check": return row.value ? "on" : "off";
    case "dirs": return row.value.length === 1 ? directionName(names, row.value[0]) : `${row.value.length} directions`;
    case "direction": return directionName(names, row.value);
    default: return String(row.value);
  }
}

// A variant named by what it changes from its object ("Jump Pow 50, Gravity 8"), once both grids are known.
function variantName(state, plugin, objectParams, variantParams, k) {
  const own = state.engine.grids.get(paramsKey(plugin, objectParams));
  const other = state.engine.grids.get(paramsKey(plugin, variantParams));
  if (!own?.rows || !other?.rows) return `variant ${k + 1}`;
  const names = directionNames(state);
  const changed = other.rows.filter(row => {
    const before = own.rows.find(candidate => candidate.id === row.id);
    return before && JSON.stringify(before.value) !== JSON.stringify(row.value);
  });
  return changed.length ? changed.map(row => `${row.name} ${valueText(names, row)}`).join(", ") : "same as the object";
}

function summaryText(entry, name) {
  if (!entry) return `${name}: running`;
  if (entry.error) return `${name}: ${entry.error}`;
  if (entry.part !== null) return `${name}: parts at frame ${entry.part}`;
  return `${name}: ` + (entry.run.done && entry.checked > entry.run.frames ? "never parts from the object's path" : "running");
}

function variantPanel(app, k) {
  const { store } = app;
  const grid = element("div", { className: "fields variant-grid", id: `variant-grid-${k}` });
  const summary = element("summary", { dataset: { focusKey: `variant:${k}` } });
  const details = element("details", { className: "variant", style: `border-left-color:${variantColour(k)}` }, summary, grid);
  // Open or closed as the session says, so that no redraw (an edit, a frame played) folds what the user opened.
  summary.addEventListener("click", event => {
    event.preventDefault();
    store.update(s => { if (s.compare) s.compare.open[k] = !s.compare.open[k]; });
  });
  const actions = element("div", { className: "row" });
  const go = element("button", { className: "go-to-part", dataset: { focusKey: `variant:${k}:go` } });
  go.addEventListener("click", () => {
    const part = store.state.engine.variants[k]?.part;
    if (part !== null && part !== undefined) goTo(store, part);
  });
  const remove = element("button", { textContent: "remove", dataset: { focusKey: `variant:${k}:remove` } });
  remove.addEventListener("click", () => removeVariant(store, k));
  actions.append(go, remove);
  details.append(actions);
  return details;
}

export function renderCompare(state, app) {
  const { store } = app;
  const container = document.getElementById("variants");
  const result = document.getElementById("compare-result");
  const compare = state.session.compare;
  document.getElementById("add-variant").disabled =
    Boolean(compare && compare.object === state.session.selected && compare.variants.length >= MAX_VARIANTS);
  document.getElementById("clear-variants").disabled = !compare;
  if (!compare) {
    rebuildIf(container, null, () => []);
    result.replaceChildren();
    return;
  }
  const object = state.doc.level.objects[compare.object];
  rebuildIf(container, JSON.stringify([compare.object, object.plugin, compare.variants.length]),
            () => compare.variants.map((variant, k) => variantPanel(app, k)));
  compare.variants.forEach((variant, k) => {
    const details = container.children[k];
    const entry = state.engine.variants[k];
    if (details.open !== compare.open[k]) details.open = compare.open[k];
    const summary = details.querySelector("summary");
    const text = summaryText(entry, variantName(state, object.plugin, object.params, variant.params, k));
    if (summary.textContent !== text) summary.textContent = text;
    const go = details.querySelector(".go-to-part");
    go.hidden = !entry || entry.part === null;
    if (entry && entry.part !== null) go.textContent = `go to frame ${entry.part}`;
    const grid = details.querySelector(".variant-grid");
    renderPropertyGrid(grid, state, `${compare.object}:${object.plugin}`, object.plugin, variant.params, (property, value, how) =>
      editProperty(app, object.plugin, () => store.state.session.compare?.variants[k]?.params, params => {
        store.update(s => { if (s.compare?.variants[k]) s.compare.variants[k].params = params; });
      }, property, value, grid, how));
  });
  const text = `Comparing ${object.name}.` + (compare.object === state.session.selected ? "" : " Select it to add variants of it.");
  if (result.textContent !== text) result.replaceChildren(element("p", { className: "note", textContent: text }));
}
