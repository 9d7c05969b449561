// In the tuning panel, what the selected object is to a search besides its own goals: a ghost (meant to pass
// through solid scenery, so neither marked as a fault nor kept out of it), the group it is tuned with, and that
// group's goals, which every member must meet. Each change is one edit.
import { setValue, sequence } from "../operations.js";
import { KIND_WORDS, goalKind, goalWords, hasRegion } from "../tuning/goals.js";
import { element, rebuildIf, showValue } from "./dom.js";

function groupEdit(state, index, typed) {
  const { level } = state.doc;
  const object = level.objects[index];
  const name = typed.trim();
  if ((object.group ?? "") === name) return null;
  if (name === "") return setValue(["objects", index, "group"], undefined, `take ${object.name} out of its group`);
  const label = `put ${object.name} in the group ${name}`;
  const join = setValue(["objects", index, "group"], name, label);
  if (level.groups?.[name]) return join;
  // A new group is made with it: the level names every group an object is in.
  const made = level.groups ? setValue(["groups", name], {}, label) : setValue(["groups"], { [name]: {} }, label);
  return sequence([made, join], label);
}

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
  const group = element("input", { type: "text", id: "object-group", list: "group-names", placeholder: "none", size: 10,
                                    "aria-label": "group", dataset: { focusKey: "group" },
                                    title: "the group it is tuned with, sharing settings (empty: none; a new name makes a group)" });
  group.addEventListener("change", () => {
    const op = groupEdit(store.state, store.state.session.selected, group.value);
    if (op) store.dispatch(op);
  });
  return element("div", { id: "membership" },
    element("div", { className: "row" },
      element("label", { className: "tune-choice", title: "meant to pass through walls: its going inside solid scenery is no fault" },
              ghost, "ghost: passes through solid"),
      element("label", {}, "group ", group), element("datalist", { id: "group-names" })),
    element("div", { id: "group-goals" }));
}

export function renderMembership(state) {
  const object = state.doc.level.objects[state.session.selected];
  showValue(document.getElementById("object-ghost"), object.ghost === true, "checked");
  showValue(document.getElementById("object-group"), object.group ?? "");
  const names = Object.keys(state.doc.level.groups ?? {});
  rebuildIf(document.getElementById("group-names"), JSON.stringify(names), () => names.map(name => element("option", { value: name })));
  const goals = object.group !== undefined ? state.doc.level.groups?.[object.group]?.goals ?? [] : [];
  rebuildIf(document.getElementById("group-goals"), JSON.stringify([object.group ?? null, goals]), () => {
    if (object.group === undefined) return [];
    const head = goals.length ? `The group ${object.group}'s goals, which every member must meet:` : `The group ${object.group} has no goals of its own.`;
    return [element("p", { className: "note", textContent: head }),
            ...(goals.length ? [element("ul", { className: "group-goals" }, ...goals.map((goal, g) => element("li", { textContent: groupGoalText(goal, g) })))] : [])];
  });
}
