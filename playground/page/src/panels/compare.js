// Up to four variants of one object (compare/variants.js): the same level and start, other parameters, each in its
// own engine run, drawn as ghost trails with the first frame where each leaves the object's own path, each edited
// in place in its own property grid, and their figures beside the object's in one table. Adding, editing,
// removing and clearing variants are edits, undone like any other.
import { variantColour } from "../palette.js";
import { editProperty, goTo } from "../actions.js";
import { paramsKey } from "../state.js";
import { compareTable } from "../compare/variant_figures.js";
import { compared, MAX_VARIANTS, addVariant, clearVariants, removeVariant, variantParams } from "../compare/variants.js";
import { variantName } from "../compare/variant_names.js";
import { element, rebuildIf } from "./dom.js";
import { figureBody } from "./figure_cells.js";
import { renderPropertyGrid } from "./property_grid.js";

export function addVariantOf(store) {
  const op = addVariant(store.state);
  if (!op) return;
  store.dispatch(op);
  store.update(s => { s.variantsOpen = s.variantsOpen.slice(0, store.state.doc.compare.variants.length - 1); });
}

export function clearVariantsOf(store) {
  if (compared(store.state)) store.dispatch(clearVariants(store.state));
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
    store.update(s => { s.variantsOpen[k] = !s.variantsOpen[k]; });
  });
  const actions = element("div", { className: "row" });
  const go = element("button", { className: "go-to-part", dataset: { focusKey: `variant:${k}:go` } });
  go.addEventListener("click", () => {
    const part = store.state.engine.variants[k]?.part;
    if (part !== null && part !== undefined) goTo(store, part);
  });
  const remove = element("button", { textContent: "remove", dataset: { focusKey: `variant:${k}:remove` } });
  remove.addEventListener("click", () => {
    store.dispatch(removeVariant(store.state, k));
    store.update(s => { s.variantsOpen.splice(k, 1); });
  });
  actions.append(go, remove);
  details.append(actions);
  return details;
}

// Each variant's figures in a column beside the object's, marked where they lie far from its.
function renderFigures(state) {
  const container = document.getElementById("compare-figures");
  const table = compareTable(state);
  container.hidden = !table;
  rebuildIf(container, JSON.stringify(table), () => (table ? [
    element("thead", {}, element("tr", {}, element("th", { scope: "col" }, "figure"), ...table.columns.map(column =>
      element("th", { scope: "col", className: column.own ? "own" : "", style: column.colour ? `border-bottom: 3px solid ${column.colour}` : "" },
              column.name, element("small", {}, column.own ? "the object" : "variant"))))),
    figureBody(table.rows, table.columns),
  ] : []));
}

export function renderCompare(state, app) {
  const { store } = app;
  const container = document.getElementById("variants");
  const result = document.getElementById("compare-result");
  const current = compared(state);
  document.getElementById("add-variant").disabled = Boolean(current && current.index === state.session.selected && current.variants.length >= MAX_VARIANTS);
  document.getElementById("clear-variants").disabled = !current;
  renderFigures(state);
  if (!current) {
    rebuildIf(container, null, () => []);
    result.replaceChildren();
    return;
  }
  const { index, object, variants } = current;
  rebuildIf(container, JSON.stringify([state.doc.objectIds[index], object.plugin, variants.length]),
            () => variants.map((variant, k) => variantPanel(app, k)));
  variants.forEach((variant, k) => {
    const details = container.children[k];
    const entry = state.engine.variants[k];
    const open = Boolean(state.session.variantsOpen[k]);
    if (details.open !== open) details.open = open;
    const summary = details.querySelector("summary");
    const text = summaryText(entry, variantName(state, k));
    if (summary.textContent !== text) summary.textContent = text;
    const go = details.querySelector(".go-to-part");
    go.hidden = !entry || entry.part === null;
    if (entry && entry.part !== null) go.textContent = `go to frame ${entry.part}`;
    const grid = details.querySelector(".variant-grid");
    const id = state.doc.objectIds[index];
    const variantNow = () => (store.state.doc.compare?.object === id ? compared(store.state)?.variants[k] : undefined);
    renderPropertyGrid(grid, state, `${id}:${object.plugin}`, state.engine.grids.get(paramsKey(object.plugin, variant.params)), (property, value, how) =>
      editProperty(app, [{ plugin: object.plugin, read: () => variantNow()?.params }], (results, mergeKey) => {
        if (variantNow()) store.dispatch(variantParams(store.state, k, results[0], property.name), mergeKey);
      }, property, value, grid, how));
  });
  const text = `Comparing ${object.name}.` + (index === state.session.selected ? "" : " Select it to add variants of it.");
  if (result.textContent !== text) result.replaceChildren(element("p", { className: "note", textContent: text }));
}
