// The level's own fields: title, length, seed, timer coefficient, and the scenery's size.
import { limits } from "../movement_facts.js";
import { setValue } from "../operations.js";
import { element, fieldLabel, numberInput, rebuildIf, showValue } from "./dom.js";

export function renderLevelFields(state, store) {
  const container = document.getElementById("level-fields");
  const level = state.doc.level;
  const edit = (key, value) => store.dispatch(setValue(key, value, `the level's ${key}`));
  rebuildIf(container, "fields", () => {
    // A title wraps in its field, however long, and stays one line of text: Enter enters it.
    const title = element("textarea", { rows: 1, dataset: { focusKey: "title", field: "title" }, "aria-label": "title" });
    const enterTitle = () => {
      const text = title.value.replace(/\s*\n\s*/g, " ");
      if (text !== (store.state.doc.level.title ?? "")) edit("title", text);
      else title.value = text;
    };
    title.addEventListener("change", enterTitle);
    title.addEventListener("keydown", event => {
      if (event.key !== "Enter") return;
      event.preventDefault();
      enterTitle();
    });
    const frames = numberInput(1, limits(state).maxFrames, value => edit("frames", Math.trunc(value)), "frames");
    const seed = numberInput(0, 4294967295, value => edit("seed", Math.trunc(value)), "seed");
    const timer = element("input", { type: "number", min: "0", max: "100", step: "any", placeholder: "off", "aria-label": "timer coefficient" });
    timer.addEventListener("change", () => edit("timerCoef", timer.value.trim() === "" ? undefined : Number(timer.value)));
    timer.title = "timer-based movement at this coefficient; empty for frame-based movement";
    for (const [control, key] of [[frames, "frames"], [seed, "seed"], [timer, "timerCoef"]]) control.dataset.focusKey = control.dataset.field = key;
    return [...fieldLabel("title", title), ...fieldLabel("frames", frames), ...fieldLabel("seed", seed),
            ...fieldLabel("timer coefficient", timer),
            element("span", { className: "label", textContent: "size" }), element("span", { dataset: { field: "size" } })];
  });
  const field = name => container.querySelector(`[data-field="${name}"]`);
  showValue(field("title"), level.title ?? "");
  showValue(field("frames"), level.frames);
  showValue(field("seed"), level.seed ?? 0);
  showValue(field("timerCoef"), level.timerCoef ?? "");
  field("size").textContent = `${state.doc.scenery.width} x ${state.doc.scenery.height} pixels`;
}
