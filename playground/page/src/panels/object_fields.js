// The selected object's own fields: name, movement, start and box; and the tuning group, in a row under the
// parameters, which is set for every selected object at once (group_edit.js).
import { GROUP_NAME_MOST, groupEdit, selectionGroup } from "../group_edit.js";
import { changeMovement, showMessage } from "../actions.js";
import { setValue } from "../operations.js";
import { element, fieldLabel, numberInput, rebuildIf, showValue } from "./dom.js";

const BOX_FIELDS = [["width", "width", 1, 1024], ["height", "height", 1, 1024], ["hotX", "hot x", -1024, 1024], ["hotY", "hot y", -1024, 1024]];

export function renderObjectFields(state, store) {
  const container = document.getElementById("object-fields");
  const object = state.doc.level.objects[state.session.selected];
  const edit = (key, value) => {
    const index = store.state.session.selected;
    const name = store.state.doc.level.objects[index].name;
    store.dispatch(setValue(["objects", index, ...[].concat(key)], value, `${[].concat(key).join(" ")} of ${name}`));
  };
  rebuildIf(container, JSON.stringify(state.engine.plugins.map(p => p.plugin)), () => {
    const name = element("input", { type: "text", dataset: { focusKey: "name", field: "name" } });
    name.addEventListener("change", () => edit("name", name.value));
    const plugin = element("select", { dataset: { focusKey: "plugin", field: "plugin" } });
    for (const { plugin: candidate } of state.engine.plugins) plugin.add(new Option(candidate, candidate));
    plugin.addEventListener("change", () => changeMovement(store, store.state.session.selected, plugin.value));
    const number = (key, min, max, label) => {
      const input = numberInput(min, max, value => edit(key, Math.trunc(value)), label);
      input.dataset.focusKey = input.dataset.field = [].concat(key).join(".");
      return input;
    };
    const position = element("div", { className: "box-fields" }, "x", number("x", -32768, 32767, "x"), "y", number("y", -32768, 32767, "y"));
    const box = element("div", { className: "box-fields" });
    for (const [key, label, min, max] of BOX_FIELDS) box.append(element("span", { textContent: label, title: key === label ? "" : `the hot spot's ${label.slice(-1)}, from the box's corner` }), number(["box", key], min, max, key));
    return [...fieldLabel("name", name), ...fieldLabel("movement", plugin),
            element("span", { className: "label", textContent: "start" }), position,
            element("span", { className: "label", textContent: "box" }), box];
  });
  const field = name => container.querySelector(`[data-field="${name}"]`);
  showValue(field("name"), object.name);
  showValue(field("plugin"), object.plugin);
  showValue(field("x"), object.x);
  showValue(field("y"), object.y);
  for (const [key] of BOX_FIELDS) showValue(field(`box.${key}`), object.box[key]);
  const shared = selectionGroup(state);
  const group = document.getElementById("object-group");
  group.maxLength = GROUP_NAME_MOST;
  showValue(group, shared ?? "");
  group.placeholder = shared === null ? "mixed" : "none";
  const names = Object.keys(state.doc.level.groups ?? {});
  const list = document.getElementById("group-names");
  if (list.builtFor !== JSON.stringify(names)) {
    list.builtFor = JSON.stringify(names);
    list.replaceChildren(...names.map(name => new Option(name, name)));
  }
}

// The group typed in the field (#object-group) given to every selected object.
export function setSelectionGroup(store, field) {
  const edit = groupEdit(store.state, field.value);
  if (!edit) { field.value = field.synced ?? ""; return; }
  store.dispatch(edit.op);
  // Shown afresh from the document, whatever was typed: the edit may be refused and undone.
  field.synced = undefined;
  const { lost } = edit;
  if (lost.length === 1) showMessage(store, `The group ${lost[0]} has no member left and is taken out of the level with its goals: Undo brings it back.`);
  else if (lost.length) showMessage(store, `The groups ${lost.join(" and ")} have no member left and are taken out of the level with their goals: Undo brings them back.`);
}
