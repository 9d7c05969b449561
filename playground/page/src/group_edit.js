// The tuning group of every selected object, set as one edit. A level lists its groups under `groups` and its loader
// takes no group without a member nor a member of no listed group: a group named anew is listed (with no goals
// of its own), and one the edit leaves without a member is taken out of the list, its goals and `tune` with it
// until the edit is undone. Members share their movement, which the loader checks, refusing the edit in its words.
import { objectsText } from "./object_names.js";
import { selectedIndices } from "./state.js";
import { sequence, setValue } from "./operations.js";

// The longest group name typed in; the level format sets no bound of its own on a name.
export const GROUP_NAME_MOST = 100;

// The one group the selected objects are in: "" when none is in one, null when they differ.
export function selectionGroup(state) {
  const groups = new Set(selectedIndices(state).map(index => state.doc.level.objects[index].group ?? ""));
  return groups.size === 1 ? [...groups][0] : null;
}

// { op, lost }: the edit that puts every selected object in the group `name` ("": in none), and the names of the
// groups it leaves without a member that had goals or a `tune` of their own; null when they are all there already.
export function groupEdit(state, name) {
  const { objects } = state.doc.level;
  const listed = state.doc.level.groups ?? {};
  const wanted = name.trim().slice(0, GROUP_NAME_MOST);
  const moving = selectedIndices(state).filter(index => (objects[index].group ?? "") !== wanted);
  if (!moving.length) return null;
  const ops = moving.map(index => setValue(["objects", index, "group"], wanted || undefined));
  const after = new Set(objects.map((object, index) => (moving.includes(index) ? wanted : object.group ?? "")));
  const removed = Object.keys(listed).filter(group => !after.has(group));
  const adds = wanted !== "" && !Object.hasOwn(listed, wanted);
  if (removed.length || adds) {
    // The list set whole, so that a name typed in is only ever a key of a fresh object.
    const groups = Object.entries(listed).filter(([group]) => after.has(group));
    if (adds) groups.push([wanted, {}]);
    ops.push(setValue(["groups"], groups.length ? Object.fromEntries(groups) : undefined));
  }
  const who = objectsText(state.doc, moving);
  const lost = removed.filter(group => Object.keys(listed[group] ?? {}).length > 0);
  return { op: sequence(ops, wanted ? `group ${wanted} for ${who}` : `no group for ${who}`), lost };
}
