// A property grid: the plug-in's own table, read and written through the engine's definition operations. Each
// edit comes back from the engine as the plug-in's own params, which the caller stores.
import { directionChoices, directionName } from "../directions.js";
import { directionNames } from "../movement_facts.js";
import { paramsKey } from "../state.js";
import { element, fieldLabel, numberInput, rebuildIf, showValue } from "./dom.js";

// The control of a property; apply(value) sends the edit.
function propertyControl(names, property, apply) {
  switch (property.kind) {
    case "spin": {
      const input = numberInput(property.min, property.max, value => apply(Math.trunc(value)), property.name);
      input.title = `${property.min} to ${property.max} in the editor`;
      return input;
    }
    case "check": {
      const box = element("input", { type: "checkbox", "aria-label": property.name });
      box.addEventListener("change", () => apply(box.checked));
      return box;
    }
    case "dirs": {
      const choices = directionChoices(property);
      const set = element("div", { className: "dirs" + (choices.length === 2 ? " two" : ""), role: "group", "aria-label": property.name });
      for (const dir of choices) {
        const box = element("input", { type: "checkbox", value: String(dir), dataset: { focusKey: `${property.id}:${dir}` } });
        box.addEventListener("change", () => apply([...set.querySelectorAll("input:checked")].map(input => Number(input.value))));
        set.append(element("label", { title: `direction ${dir}` }, box, directionName(names, dir)));
      }
      return set;
    }
    case "named": {
      const choice = element("select", { "aria-label": property.name });
      for (const { name } of property.names) choice.add(new Option(name, name));
      choice.addEventListener("change", () => apply(choice.value));
      return choice;
    }
    case "direction": {
      const choice = element("select", { "aria-label": property.name });
      for (const dir of directionChoices(property)) choice.add(new Option(directionName(names, dir), String(dir)));
      choice.addEventListener("change", () => apply(Number(choice.value)));
      return choice;
    }
    default:
      return element("span");
  }
}

function showProperty(control, property) {
  switch (property.kind) {
    case "spin": case "named": case "direction": showValue(control, property.value); break;
    case "check": showValue(control, property.value, "checked"); break;
    case "dirs":
      for (const box of control.querySelectorAll("input")) showValue(box, property.value.includes(Number(box.value)), "checked");
      break;
    default: control.textContent = String(property.value ?? "");
  }
}

// Fills `container` with the grid of `params` of `plugin` as far as the engine has answered. For the same
// `owner` (an object, a variant) the grid shown stays until the answer for newer params comes, so that focus stays
// in the field being edited; another owner's grid is cleared at once. edit(property, value) is called on a change.
export function renderPropertyGrid(container, state, owner, plugin, params, edit) {
  const grid = state.engine.grids.get(paramsKey(plugin, params));
  if (container.owner !== owner) {
    container.owner = owner;
    rebuildIf(container, null, () => []);
  }
  if (!grid) return;
  if (grid.error) {
    rebuildIf(container, `error:${grid.error}`, () => [element("span", { className: "error-text wide", textContent: grid.error })]);
    return;
  }
  const shape = JSON.stringify([plugin, grid.rows.map(row => [row.id, row.kind, row.name, row.choices, row.dirCount, row.min, row.max, row.names])]);
  rebuildIf(container, shape, () => grid.rows.flatMap(property => {
    const control = propertyControl(directionNames(state), property, value => edit(property, value));
    control.dataset.property = property.key ?? property.name;
    control.dataset.focusKey ||= `property:${property.id}`;
    return fieldLabel(property.name, control);
  }));
  for (const property of grid.rows) {
    const control = container.querySelector(`[data-property="${CSS.escape(property.key ?? property.name)}"]`);
    if (control) showProperty(control, property);
  }
}
