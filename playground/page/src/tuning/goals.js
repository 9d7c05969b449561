// An object's goals and the parameters a search may change (its `goals` and `tune` in the level file), as the
// page reads and edits them. Every edit is one operation; a goal drawn, changed or taken out while several objects
// are selected is so in each of them that has it (the same kind, region and frame), in one edit.
import { objectsText } from "../object_names.js";
import { setValue, sequence } from "../operations.js";
import { selectedIndices } from "../state.js";

export const GOAL_KINDS = ["reach", "avoid", "stayIn", "onGround", "keepMoving", "stayInLevel"];
// The kinds with a region, drawn and edited on the map; the others are marked on the timeline (goal_frames.js).
export const REGION_KINDS = ["reach", "avoid", "stayIn"];
export const KIND_WORDS = {
  reach: "reach", avoid: "avoid", stayIn: "stay in", onGround: "on the ground", keepMoving: "keep moving",
  stayInLevel: "stay in the level",
};
// A region placed with a click rather than drawn: the size of the level format's own example.
export const CLICKED_SIDE = 24;

export function goalKind(goal) {
  return GOAL_KINDS.find(kind => goal && typeof goal === "object" && kind in goal) ?? null;
}

export function goalsOf(object) {
  return Array.isArray(object?.goals) ? object.goals : [];
}

export const hasRegion = kind => REGION_KINDS.includes(kind);

// An onGround goal's frames, [first, last], and the goal for them (a single frame as a number).
export const groundFrames = goal => (Array.isArray(goal.onGround) ? goal.onGround : [goal.onGround, goal.onGround]);
export const onGroundAt = (first, last) => ({ onGround: first === last ? first : [first, last] });

// What a goal without a region asks, in words: "at frames 20 to 25", "never still for more than 30 frames".
export function goalWords(goal) {
  const kind = goalKind(goal);
  if (kind === "onGround") {
    const [first, last] = groundFrames(goal);
    return first === last ? `at frame ${first}` : `at frames ${first} to ${last}`;
  }
  if (kind === "keepMoving") return `never still for more than ${goal.keepMoving} frames`;
  if (kind === "stayInLevel") return "its hot spot never leaves the map";
  return "";
}

// "goal 2 (reach)": goals are counted from 1 on the page.
export function goalTitle(kind, g) {
  return `goal ${g + 1} (${KIND_WORDS[kind]})`;
}

// A region inside what the level format takes: a corner from minPosition to maxPosition, sides 1 to maxRegionSide.
export function clampedRegion(region, limits) {
  const whole = (value, low, high) => Math.max(low, Math.min(high, Math.round(Number(value) || 0)));
  return {
    x: whole(region.x, limits.minPosition, limits.maxPosition),
    y: whole(region.y, limits.minPosition, limits.maxPosition),
    width: whole(region.width, 1, limits.maxRegionSide),
    height: whole(region.height, 1, limits.maxRegionSide),
  };
}

// The goals of object `index` replaced by `goals`, as one operation (no goals: the key goes).
export function goalsEdit(index, goals, label) {
  return setValue(["objects", index, "goals"], goals.length ? goals : undefined, label);
}

// Goal `g` of the object shown changed (change(goal): the goal afterwards, or null to take it out) in every
// selected object that has the same goal. what: the edit's words, before the goal's title.
export function sharedGoalEdit(state, g, change, what) {
  const { objects } = state.doc.level;
  const shownGoal = goalsOf(objects[state.session.selected])[g];
  const ops = selectedIndices(state).flatMap(index => {
    const goals = goalsOf(objects[index]);
    const at = index === state.session.selected ? g : goals.findIndex(goal => JSON.stringify(goal) === JSON.stringify(shownGoal));
    if (at < 0) return [];
    const changed = change(structuredClone(goals[at]));
    return [goalsEdit(index, changed ? goals.map((goal, k) => (k === at ? changed : goal)) : goals.filter((_, k) => k !== at))];
  });
  return sequence(ops, `${what} ${goalTitle(goalKind(shownGoal), g)} of ${objectsText(state.doc, ops.map(op => op.path[1]))}`);
}

// `goal` added to every selected object, or { error } when one of them has as many as it may.
export function addedGoalEdit(state, goal, most) {
  const { objects } = state.doc.level;
  const indices = selectedIndices(state);
  const full = indices.find(index => goalsOf(objects[index]).length >= most);
  if (full !== undefined) return { error: `${objects[full].name} has ${most} goals already, as many as an object takes.` };
  return { op: sequence(indices.map(index => goalsEdit(index, [...goalsOf(objects[index]), goal])),
                        `add a ${KIND_WORDS[goalKind(goal)]} goal to ${objectsText(state.doc, indices)}`) };
}

export function withRegion(goal, region) {
  return { ...goal, [goalKind(goal)]: { ...region } };
}

// What a person should know about a region before searching: it lies off the map, or the object starts where
// the goal can never hold. start: the object's hot spot at frame 0.
export function regionNotes(goal, scenery, start) {
  const kind = goalKind(goal);
  if (!hasRegion(kind)) return [];
  const r = goal[kind];
  const notes = [];
  if (r.x >= scenery.width || r.y >= scenery.height || r.x + r.width <= 0 || r.y + r.height <= 0) {
    notes.push("it lies outside the map");
  }
  const holds = start.x >= r.x && start.x < r.x + r.width && start.y >= r.y && start.y < r.y + r.height;
  if (kind === "avoid" && holds) notes.push("the object starts inside it, so no setting can avoid it");
  if (kind === "stayIn" && !holds) notes.push("the object starts outside it, so no setting can keep it in");
  return notes;
}

// The grid rows a search can change: those the property grid edits.
export function tunableRows(rows) {
  return rows.filter(row => row.name && ["spin", "check", "dirs", "named", "direction"].includes(row.kind));
}

export const rowKey = row => row.key ?? row.name;

// Whether a `tune` entry names this row, as the loader reads it: its level key, or its grid name in any case; an
// entry may be a range, { "jumpPower": [20, 60] }.
function names(entry, row) {
  const name = entry && typeof entry === "object" ? Object.keys(entry)[0] : entry;
  return name === row.key || String(name).toLowerCase() === row.name.toLowerCase();
}

// The keys of the rows the search may change: every one when the object has no `tune`.
export function tunedKeys(object, rows) {
  const tunable = tunableRows(rows);
  if (!Array.isArray(object.tune)) return new Set(tunable.map(rowKey));
  return new Set(tunable.filter(row => object.tune.some(entry => names(entry, row))).map(rowKey));
}

// What a search's `tune` is kept in: the object's, or its group's when the group is searched as one:
// { path (of the JSON holding `tune`), tune, name (in the edits' labels) }.
export function tuneHolder(state, wholeGroup) {
  const { doc, session } = state;
  const object = doc.level.objects[session.selected];
  const group = object.group !== undefined && wholeGroup ? doc.level.groups?.[object.group] : undefined;
  if (group) return { path: ["groups", object.group], tune: group.tune, name: `the group ${object.group}` };
  return { path: ["objects", session.selected], tune: object.tune, name: object.name };
}

// The operation that ticks or unticks one row of holder's tune (tuneHolder), or { error } when nothing would be left
// to change. With every row ticked the key goes, which the level format reads as "every parameter".
export function tuneEdit(holder, rows, key, ticked) {
  const tunable = tunableRows(rows);
  const keys = tunedKeys(holder, rows);
  if (ticked) keys.add(key); else keys.delete(key);
  if (keys.size === 0) return { error: "The search needs at least one parameter to change: tick another before unticking this one." };
  // A row still ticked keeps its entry, and with it the range it may give.
  const entries = tunable.filter(row => keys.has(rowKey(row)))
    .map(row => (Array.isArray(holder.tune) ? holder.tune.find(entry => names(entry, row)) : undefined) ?? rowKey(row));
  const ranged = entries.some(entry => typeof entry === "object");
  const tune = keys.size === tunable.length && !ranged ? undefined : entries;
  const row = tunable.find(candidate => rowKey(candidate) === key);
  return { op: setValue([...holder.path, "tune"], tune, `${ticked ? "tick" : "untick"} ${row?.name ?? key} for ${holder.name}'s search`) };
}

// The range a `tune` entry gives its row, [low, high], or null.
export function tunedRange(holder, row) {
  const entry = Array.isArray(holder.tune) ? holder.tune.find(candidate => names(candidate, row)) : undefined;
  return entry && typeof entry === "object" ? Object.values(entry)[0] : null;
}

// The operation that gives a ticked row a range of values to try ([low, high]) or takes it away (null); the loader
// says when the grid does not offer it.
export function tuneRangeEdit(holder, rows, key, range) {
  const tunable = tunableRows(rows);
  const keys = tunedKeys(holder, rows);
  const tune = tunable.filter(row => keys.has(rowKey(row))).map(row => {
    if (rowKey(row) === key) return range ? { [key]: [Math.min(...range), Math.max(...range)] } : key;
    return (Array.isArray(holder.tune) ? holder.tune.find(entry => names(entry, row)) : undefined) ?? rowKey(row);
  });
  const every = tune.length === tunable.length && tune.every(entry => typeof entry !== "object");
  const name = tunable.find(row => rowKey(row) === key)?.name ?? key;
  const label = range ? `let ${holder.name}'s search try ${name} ${Math.min(...range)} to ${Math.max(...range)}` : `let ${holder.name}'s search try every ${name}`;
  return setValue([...holder.path, "tune"], every ? undefined : tune, label);
}

export function tuneEveryEdit(holder) {
  return setValue([...holder.path, "tune"], undefined, `let the search change every parameter of ${holder.name}`);
}
