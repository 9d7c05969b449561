// The selected object's events: on collision or at a frame, an action, its back-out or value.
import { eventActions, walksThroughScenery } from "../movement_facts.js";
import { sceneryBounce } from "../new_object.js";
import { setValue } from "../operations.js";
import { element, numberInput, rebuildIf, showValue } from "./dom.js";


// The object's events changed by change(list), as one operation on its events.
function editEvents(store, change) {
  const index = store.state.session.selected;
  const object = store.state.doc.level.objects[index];
  const events = structuredClone(object.events ?? []);
  change(events);
  store.dispatch(setValue(["objects", index, "events"], events.length ? events : undefined, `events of ${object.name}`));
}

export function addEvent(store) {
  editEvents(store, list => list.push(sceneryBounce()));
}

function eventRow(store, event, k) {
  const frames = store.state.doc.level.frames;
  const actions = eventActions(store.state);
  const takes = (name, what) => Boolean(actions.find(candidate => candidate.name === name)?.[what]);
  const trigger = element("select", { "aria-label": "when", dataset: { focusKey: `${k}:when` } });
  trigger.add(new Option("on collision", "collision"));
  trigger.add(new Option("at frame", "at"));
  trigger.addEventListener("change", () => editEvents(store, list => {
    const { on, at, ...rest } = list[k];
    list[k] = trigger.value === "at" ? { at: Math.min(60, frames), ...rest } : { on: "collision", ...rest };
  }));
  showValue(trigger, "at" in event ? "at" : "collision");
  const row = element("div", { className: "event" }, trigger);
  if ("at" in event) {
    const at = numberInput(1, frames, value => editEvents(store, list => { list[k].at = Math.trunc(value); }), "frame");
    at.dataset.focusKey = `${k}:at`;
    at.dataset.field = "at";
    row.append(at);
  }
  const action = element("select", { "aria-label": "action", dataset: { focusKey: `${k}:do` } });
  for (const { name } of actions) action.add(new Option(name, name));
  action.addEventListener("change", () => editEvents(store, list => {
    const { backOut, value, ...rest } = list[k];
    rest.do = action.value;
    if (takes(action.value, "backOut") && backOut !== undefined) rest.backOut = backOut;
    if (takes(action.value, "value")) rest.value = value ?? 0;
    list[k] = rest;
  }));
  showValue(action, event.do);
  row.append(action);
  // The back-out and value controls are always there and shown as the action takes them: a row rebuilt under
  // the action list just chosen from would swallow the next click.
  const backOut = element("input", { type: "checkbox", dataset: { focusKey: `${k}:backOut`, field: "backOut" } });
  backOut.addEventListener("change", () => editEvents(store, list => { list[k].backOut = backOut.checked; }));
  row.append(element("label", { dataset: { takes: "backOut" } }, backOut, "back out"));
  const value = numberInput(-2147483648, 2147483647, v => editEvents(store, list => { list[k].value = Math.trunc(v); }), "value");
  value.dataset.focusKey = `${k}:value`;
  value.dataset.field = value.dataset.takes = "value";
  row.append(value);
  const remove = element("button", { textContent: "×", title: "remove this event", "aria-label": "remove event", dataset: { focusKey: `${k}:remove` } });
  remove.addEventListener("click", () => editEvents(store, list => { list.splice(k, 1); }));
  row.append(remove);
  return row;
}

export function renderEvents(state, store) {
  const container = document.getElementById("event-list");
  const object = state.doc.level.objects[state.session.selected];
  document.getElementById("scenery-hint").hidden = !walksThroughScenery(state, object);
  const events = object.events ?? [];
  // Rebuilt when what a row holds changes shape; values are shown in place, so focus stays in the row.
  const shape = JSON.stringify([state.session.selected, state.doc.level.frames, events.map(event => "at" in event)]);
  rebuildIf(container, shape, () => events.map((event, k) => eventRow(store, event, k)));
  const actions = eventActions(state);
  events.forEach((event, k) => {
    const row = container.children[k];
    showValue(row.querySelector("select[aria-label=when]"), "at" in event ? "at" : "collision");
    showValue(row.querySelector("select[aria-label=action]"), event.do);
    const at = row.querySelector("[data-field=at]");
    if (at) showValue(at, event.at);
    const action = actions.find(candidate => candidate.name === event.do);
    for (const control of row.querySelectorAll("[data-takes]")) control.hidden = !action?.[control.dataset.takes];
    showValue(row.querySelector("[data-field=backOut]"), event.backOut, "checked");
    showValue(row.querySelector("[data-field=value]"), event.value ?? 0);
  });
}
