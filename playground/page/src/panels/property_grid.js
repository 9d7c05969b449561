// A property grid: the plug-in's own table, read and written through the engine's definition operations. Each
// edit comes back from the engine as the plug-in's own params, which the caller stores. A number can be typed or
// dragged on its slider (the run follows the drag; the drag is one edit); every row can go back to its default;
// the movement's summary of a row shows while it is pointed at or focused. The grid of several objects
// (selection_grid.js) shows a value they differ in as mixed: an empty field, a check box or direction neither
// ticked nor not, a list reading "mixed"; an edit there sets it in all of them.
import { directionChoices, directionName } from "../directions.js";
import { directionNames } from "../movement_facts.js";
import { element, numberInput, rebuildIf, showValue } from "./dom.js";

let drags = 0;

function spinControl(property, apply) {
  const input = numberInput(property.min, property.max, value => {
    const whole = Math.trunc(value);
    apply(whole, { control: input, note: whole === value ? null : `kept at ${whole}: the editor takes whole numbers` });
  }, property.name);
  input.title = `${property.min} to ${property.max} in the editor`;
  // One width for every number of the grid, so that the sliders line up.
  input.style.width = "var(--spin-width)";
  const slider = element("input", { type: "range", min: String(property.min), max: String(property.max), step: "1",
                                    "aria-label": `${property.name} slider`,
                                    dataset: { focusKey: `slider:${property.id}`, slider: property.key ?? property.name } });
  let drag = null;
  slider.addEventListener("input", () => {
    drag ??= `drag ${++drags}`;
    input.value = slider.value;
    apply(Number(slider.value), { control: input, mergeKey: drag });
  });
  slider.addEventListener("change", () => { drag = null; });
  input.slider = slider;
  return { control: input, parts: [input, slider] };
}

const dirsOf = set => [...set.querySelectorAll("input:checked")].map(input => Number(input.value));

// Directions stand where they point: the eight main ones (a selector offers no others beyond two) in words on a
// three-by-three grid, with how many are ticked in the middle.
function directionGrid(names, property, choices, apply) {
  const set = element("div", { className: "dir-grid", role: "group", "aria-label": property.name });
  const count = element("span", { className: "dir-count", style: "grid-area: 2 / 2" });
  set.append(count);
  for (const dir of choices) {
    const angle = dir / 32 * 2 * Math.PI;
    const box = element("input", { type: "checkbox", value: String(dir), dataset: { focusKey: `${property.id}:${dir}` } });
    box.addEventListener("change", () => apply(dirsOf(set), { control: set, toggled: { dir, on: box.checked } }));
    const cell = element("label", { title: `direction ${dir}`, style: `grid-area: ${2 - Math.round(Math.sin(angle))} / ${2 + Math.round(Math.cos(angle))}` },
                         box, directionName(names, dir));
    set.append(cell);
  }
  set.count = count;
  return set;
}

// The control of a property; apply(value, how) sends the edit. Returns { control, parts }: the control that shows
// the value, and what stands in the row beside the label.
function propertyControl(names, property, apply) {
  switch (property.kind) {
    case "spin": return spinControl(property, apply);
    case "check": {
      const box = element("input", { type: "checkbox", "aria-label": property.name });
      box.addEventListener("change", () => apply(box.checked, { control: box }));
      return { control: box, parts: [box] };
    }
    case "dirs": {
      const choices = directionChoices(property);
      let set;
      if (choices.length > 2 && choices.every(dir => dir % 4 === 0)) set = directionGrid(names, property, choices, apply);
      else {
        set = element("div", { className: "dirs", role: "group", "aria-label": property.name });
        for (const dir of choices) {
          const box = element("input", { type: "checkbox", value: String(dir), dataset: { focusKey: `${property.id}:${dir}` } });
          box.addEventListener("change", () => apply(dirsOf(set), { control: set, toggled: { dir, on: box.checked } }));
          set.append(element("label", { title: `direction ${dir}` }, box, directionName(names, dir)));
        }
      }
      return { control: set, parts: [set] };
    }
    case "named": {
      const choice = element("select", { "aria-label": property.name });
      for (const { name } of property.names) choice.add(new Option(name, name));
      choice.addEventListener("change", () => apply(choice.value, { control: choice }));
      return { control: choice, parts: [choice] };
    }
    case "direction": {
      const choice = element("select", { "aria-label": property.name });
      for (const dir of directionChoices(property)) choice.add(new Option(directionName(names, dir), String(dir)));
      choice.addEventListener("change", () => apply(Number(choice.value), { control: choice }));
      return { control: choice, parts: [choice] };
    }
    default: {
      const text = element("span");
      return { control: text, parts: [text] };
    }
  }
}

// A list whose objects differ in it reads "mixed", which it never offers.
function showMixedOption(choice, mixed) {
  const option = choice.querySelector("option.mixed");
  if (mixed && !option) {
    const added = new Option("mixed", "");
    Object.assign(added, { hidden: true, disabled: true, className: "mixed" });
    choice.add(added, 0);
  } else if (!mixed && option) {
    option.remove();
  }
}

function showProperty(control, property) {
  const mixed = Boolean(property.mixed);
  control.classList.toggle("mixed", mixed);
  switch (property.kind) {
    case "spin":
      showValue(control, mixed ? "" : property.value);
      control.placeholder = mixed ? "mixed" : "";
      if (control.editsInFlight > 0 || control.slider.matches(":active")) break;
      control.slider.value = String(property.value);
      break;
    case "named": case "direction":
      showMixedOption(control, mixed);
      showValue(control, mixed ? "" : property.value);
      break;
    case "check":
      // A click on one that is mixed turns it on in all.
      showValue(control, !mixed && property.value, "checked");
      control.indeterminate = mixed;
      break;
    case "dirs": {
      if (control.editsInFlight > 0) break;
      const partly = property.partly ?? [];
      for (const box of control.querySelectorAll("input")) {
        showValue(box, property.value.includes(Number(box.value)), "checked");
        box.indeterminate = partly.includes(Number(box.value));
      }
      if (control.count) {
        // A set may hold directions between the boxes (a default of all 32): counted apart, not as ticked boxes.
        const boxes = [...control.querySelectorAll("input")];
        const shown = boxes.filter(box => property.value.includes(Number(box.value))).length;
        const between = property.value.length - shown;
        control.count.textContent = `${shown} of ${boxes.length}${between ? `, +${between} between` : ""}${partly.length ? ` (+${partly.length} mixed)` : ""}`;
      }
      break;
    }
    default: control.textContent = String(property.value ?? "");
  }
}

const defaultText = property => (Array.isArray(property.default) ? `${property.default.length} directions` : String(property.default));
const isDefault = property => !property.mixed && JSON.stringify(property.value) === JSON.stringify(property.default);

function propertyRow(state, container, help, property, edit) {
  const { control, parts } = propertyControl(directionNames(state), property, (value, how) => edit(property, value, how));
  control.dataset.property = property.key ?? property.name;
  control.dataset.focusKey ||= `property:${property.id}`;
  control.id ||= `${container.id}-${property.id}`;
  const label = element("label", { htmlFor: control.id, textContent: property.name, title: property.summary ?? "" });
  const row = element("div", { className: "property-value" }, ...parts);
  if (property.default !== null && property.default !== undefined) {
    const reset = element("button", { className: "reset", textContent: "\u21BA", title: `back to the default, ${defaultText(property)}`,
                                      "aria-label": `${property.name} back to its default`,
                                      dataset: { reset: property.key ?? property.name, focusKey: `reset:${property.id}` } });
    reset.addEventListener("click", () => edit(property, null, { control }));
    row.append(reset);
  }
  const note = element("p", { className: "property-note", role: "status", dataset: { note: property.key ?? property.name } });
  const explain = () => {
    const text = property.summary ? `${property.name}: ${property.summary}` : property.name;
    help.textContent = property.default === null || property.default === undefined ? text : `${text} (default ${defaultText(property)})`;
  };
  for (const part of [label, row]) {
    part.addEventListener("mouseenter", explain);
    part.addEventListener("focusin", explain);
  }
  return [label, row, note];
}

// Fills `container` with `grid`, the rows the engine answered for some params ({ rows } or { error }; undefined
// while it has not). For the same `owner` (an object, a variant, a selection) the grid shown stays until the
// answer for newer params comes, so that focus stays in the field being edited; another owner's grid is cleared at
// once. edit(property, value, how) is called on a change (value null: back to the default).
export function renderPropertyGrid(container, state, owner, grid, edit) {
  if (container.owner !== owner) {
    container.owner = owner;
    rebuildIf(container, null, () => []);
  }
  if (!grid) return;
  if (grid.error) {
    rebuildIf(container, `error:${grid.error}`, () => [element("span", { className: "error-text wide", textContent: grid.error })]);
    return;
  }
  const shape = JSON.stringify([owner, grid.rows.map(row => [row.id, row.kind, row.name, row.choices, row.dirCount, row.min, row.max, row.names, row.default, row.summary])]);
  rebuildIf(container, shape, () => {
    const digits = Math.max(2, ...grid.rows.filter(row => row.kind === "spin").map(row => Math.max(String(row.min).length, String(row.max).length)));
    container.style.setProperty("--spin-width", `calc(${digits}ch + 28px)`);
    const help = element("p", { className: "property-help", role: "note" });
    return [...grid.rows.flatMap(property => propertyRow(state, container, help, property, edit)), help];
  });
  const told = state.session.propertyNote;
  for (const property of grid.rows) {
    const name = CSS.escape(property.key ?? property.name);
    const control = container.querySelector(`[data-property="${name}"]`);
    if (control) showProperty(control, property);
    const reset = container.querySelector(`[data-reset="${name}"]`);
    if (reset) reset.disabled = isDefault(property);
    const note = container.querySelector(`[data-note="${name}"]`);
    const text = told && told.grid === container.id && told.owner === owner && told.property === property.id ? told.text : "";
    if (note && note.textContent !== text) note.textContent = text;
  }
}
