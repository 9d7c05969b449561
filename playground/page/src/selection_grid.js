// The property grid of the objects selected: of one object its own rows; of several of one movement its rows,
// each value they differ in marked mixed; of several movements the rows they share (the same level key and kind;
// a range or a set of choices narrowed to what all of them take), or none, and why. An edit of a row goes to each
// object's own row (editObjectsProperty). Reads state only.
import { directionChoices } from "./directions.js";
import { objectsText } from "./object_names.js";
import { paramsKey, selectedIndices } from "./state.js";

const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);

// The row of `other`'s grid that stands for `row` of the shown object's: the same row of the same movement, else
// the row of the same level key and kind.
function matchingRow(row, rows, sameMovement) {
  if (sameMovement) return rows.find(candidate => candidate.id === row.id) ?? null;
  return rows.find(candidate => candidate.key && candidate.key === row.key && candidate.kind === row.kind) ?? null;
}

// The row as the objects have it together, or null when they cannot share it.
function sharedRow(row, matches) {
  const shared = { ...row };
  switch (row.kind) {
    case "spin":
      shared.min = Math.max(...matches.map(match => match.min));
      shared.max = Math.min(...matches.map(match => match.max));
      if (shared.min > shared.max) return null;
      break;
    case "named":
      if (!matches.every(match => same(match.names, row.names))) return null;
      break;
    case "dirs": case "direction": {
      const choices = directionChoices(row).filter(dir => matches.every(match => directionChoices(match).includes(dir)));
      if (!choices.length) return null;
      shared.choices = choices;
      break;
    }
    case "check": break;
    default: return null;
  }
  if (row.kind === "dirs") {
    shared.value = row.value.filter(dir => matches.every(match => match.value.includes(dir)));
    shared.partly = shared.choices.filter(dir => !shared.value.includes(dir) && matches.some(match => match.value.includes(dir)));
  } else {
    shared.mixed = matches.some(match => !same(match.value, row.value));
  }
  if (!matches.every(match => same(match.default, row.default))) shared.default = null;
  return shared;
}

// { owner, grid ({ rows } or { error }; undefined while the engine has not answered), targets (rowId -> [{ index,
// row }]), note (what the grid is of, "" for one object) }.
export function selectionGrid(state) {
  const { doc, session } = state;
  const shown = session.selected;
  const indices = selectedIndices(state);
  const objects = doc.level.objects;
  const gridOf = index => state.engine.grids.get(paramsKey(objects[index].plugin, objects[index].params));
  const own = gridOf(shown);
  if (indices.length <= 1) {
    return { owner: `${shown}:${objects[shown].plugin}`, grid: own, targets: row => [{ index: shown, row }], note: "" };
  }
  const others = indices.filter(index => index !== shown);
  const plugins = [...new Set(indices.map(index => objects[index].plugin))];
  const owner = `selection:${indices.map(index => doc.objectIds[index]).join(",")}:${plugins.join(",")}`;
  const named = objectsText(doc, indices);
  const grids = others.map(gridOf);
  const waiting = [own, ...grids].some(grid => grid === undefined);
  const failed = [own, ...grids].find(grid => grid?.error);
  if (waiting || failed) return { owner, grid: failed, targets: () => [], note: `${named}.` };
  const sameMovement = plugins.length === 1;
  const rows = own.rows.flatMap(row => {
    const matches = grids.map(grid => matchingRow(row, grid.rows, sameMovement));
    if (matches.some(match => match === null)) return [];
    const shared = sharedRow(row, matches);
    return shared ? [{ ...shared, matches }] : [];
  });
  const targets = id => {
    const row = rows.find(candidate => candidate.id === id);
    return row ? [{ index: shown, row: id }, ...others.map((index, k) => ({ index, row: row.matches[k].id }))] : [];
  };
  const grid = { rows: rows.map(({ matches, ...row }) => row) };
  const movements = sameMovement ? `all ${plugins[0]}s` : plugins.join(" and ");
  let note;
  if (sameMovement) note = `${named}, ${movements}: a value they differ in shows as mixed, and an edit sets it in all of them.`;
  else if (rows.length) note = `${named}: the ${movements} share ${rows.length === 1 ? "this parameter" : "these parameters"}; an edit sets it in all of them.`;
  else note = `${named}: the ${movements} share no parameter. Select objects of one movement to edit theirs together.`;
  return { owner, grid, targets, note };
}
