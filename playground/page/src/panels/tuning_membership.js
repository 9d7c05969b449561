// In the tuning panel, what the selected object is to a search besides its own goals: a ghost (meant to pass
// through solid scenery, so neither marked as a fault nor kept out of it), one edit, and the goals of the group it
// is tuned with, which every member must meet (the group itself is set with the object's fields: object_fields.js).
import { setValue } from "../operations.js";
import { KIND_WORDS, goalKind, goalWords, hasRegion } from "../tuning/goals.js";
import { element, rebuildIf, showValue } from "./dom.js";

function regionText(region) {
  return `x ${region.x}, y ${region.y}, ${region.width} x ${region.height}`;
}

function groupGoalText(goal, g) {
  const kind = goalKind(goal);
  const what = hasRegion(kind) ? regionText(goal[kind]) + (goal.by !== undefined ? ` by frame ${goal.by}` : "") : goalWords(goal);
  return `${g + 1} ${KIND_WORDS[kind] ?? "?"}: ${what}`;
}

export function buildMembership(store) {
  const ghost = element("input", { type: "checkbox", id: "object-ghost", dataset: { focusKey: "ghost" } });
  ghost.addEventListener("change", () => {
    const { session, doc } = store.state;
    const object = doc.level.objects[session.selected];
    const label = ghost.checked ? `make ${object.name} a ghost` : `make ${object.name} keep out of solid`;
    store.dispatch(setValue(["objects", session.selected, "ghost"], ghost.checked ? true : undefined, label));
  });
  return element("div", { id: "membership" },
    element("div", { className: "row" },
      element("label", { className: "tune-choice", title: "meant to pass through walls: its going inside solid scenery is no fault" },
              ghost, "ghost: passes through solid")),
    element("div", { id: "group-goals" }));
}

export function renderMembership(state) {
  const object = state.doc.level.objects[state.session.selected];
  showValue(document.getElementById("object-ghost"), object.ghost === true, "checked");
  const goals = object.group !== undefined ? state.doc.level.groups?.[object.group]?.goals ?? [] : [];
  rebuildIf(document.getElementById("group-goals"), JSON.stringify([object.group ?? null, goals]), () => {
    if (object.group === undefined) return [];
    const head = goals.length ? `The group ${object.group}'s goals, which every member must meet:` : `The group ${object.group} has no goals of its own.`;
    return [element("p", { className: "note", textContent: head }),
            ...(goals.length ? [element("ul", { className: "group-goals" }, ...goals.map((goal, g) => element("li", { textContent: groupGoalText(goal, g) })))] : [])];
  });
}
