// Each variant's figures beside its object's, measured by the engine as the object's own are (objectFigures, in
// the worker, in scratch copies of the level as it is, with the variant's params for the object): the table's
// columns and rows, marked where a variant's figure lies far from the object's. Reads state only.
import { variantColour } from "../palette.js";
import { figureRows } from "../figures/timing.js";
import { compared } from "./variants.js";
import { variantName } from "./variant_names.js";

// What an answer was measured for: the document version, the object, and the variant's params (own: its own). Marked
// as the compare's, as the questions under way are one set: a variant's key is never the selected object's figures'.
export function compareFiguresKey(state, index, params, own) {
  return JSON.stringify(["compare", state.doc.version, index, state.doc.level.objects[index].plugin, own ? "own" : params ?? {}]);
}

// [{ key, params, own }]: what the compare's table needs measured, the object first.
export function compareMeasurements(state) {
  const current = compared(state);
  if (!current) return [];
  return [{ key: compareFiguresKey(state, current.index, undefined, true), params: undefined, own: true },
          ...current.variants.map(variant => ({ key: compareFiguresKey(state, current.index, variant.params, false), params: variant.params ?? {}, own: false }))];
}

// { columns: [{ name, colour, own, error }], rows } (rows as figureRows), or null when nothing is compared.
export function compareTable(state) {
  const current = compared(state);
  if (!current) return null;
  const answers = state.engine.compareFigures;
  const columns = compareMeasurements(state).map((measured, k) => ({
    name: measured.own ? current.object.name : variantName(state, k - 1),
    colour: measured.own ? null : variantColour(k - 1),
    own: measured.own,
    answer: answers.get(measured.key),
  }));
  return {
    columns: columns.map(({ name, colour, own, answer }) => ({ name, colour, own, error: answer?.error ?? null })),
    rows: figureRows(columns),
  };
}
