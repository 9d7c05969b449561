// The selected object's own fields: name, movement, start and box.
import { changeMovement } from "../actions.js";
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
}
