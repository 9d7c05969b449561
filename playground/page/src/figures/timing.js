// The timing view's model: the selected object's figures at a few timer coefficients side by side (0.5, 1, 2 and
// the level's own), each measured by the engine in a copy of the level run at that coefficient, so that a game
// maker sees whether the settings hold at another frame rate. Reads state only.
import { figuresKey, selectedFigures } from "./figures.js";

export const TIMING_COEFFICIENTS = [0.5, 1, 2];
// A figure further than this share from the level's own is marked: frame rounding moves a figure by less.
export const MARKED_SHARE = 0.05;

// [{ timerCoef, own }] in rising order: a frame-based level runs as at a coefficient of 1, so it owns that column.
export function timingColumns(level) {
  const own = level.timerCoef ?? 1;
  const coefficients = [...new Set([...TIMING_COEFFICIENTS, own])].sort((a, b) => a - b);
  return coefficients.map(timerCoef => ({ timerCoef, own: timerCoef === own }));
}

// What an answer at `timerCoef` was measured for: the selected object as it is, in that copy of the level.
export function timingKey(state, timerCoef) {
  const key = figuresKey(state);
  return key === null ? null : JSON.stringify([key, timerCoef]);
}

// The level as the engine measures a column: the document's, at that coefficient.
export function levelAt(level, timerCoef) {
  return { ...level, timerCoef };
}

// The answer for a column (the inspector's own figures for the level's column), or undefined while it is measured.
export function columnAnswer(state, column) {
  if (column.own) {
    const figures = selectedFigures(state);
    return figures?.current ? figures.answer : undefined;
  }
  return state.engine.timing.get(timingKey(state, column.timerCoef));
}

// How far `real` lies from the level's own, as a share of it; null when it does not differ by more than
// MARKED_SHARE. A figure measured in one and not in the other differs wholly (Infinity).
export function markedShare(real, own) {
  if (real === null && own === null) return null;
  if (real === null || own === null) return Infinity;
  if (own === 0) return real === 0 ? null : Infinity;
  const share = (real - own) / Math.abs(own);
  return Math.abs(share) > MARKED_SHARE ? share : null;
}

// { columns: [{ timerCoef, own, frameSeconds, error }], rows: [{ key, name, cells: [{ text, detail, marked } or
// null while measured] }] }, the rows in the order of the level's own figures, then any only another column has.
export function timingTable(state, level) {
  const columns = timingColumns(level).map(column => ({ ...column, answer: columnAnswer(state, column) }));
  const own = columns.find(column => column.own).answer;
  const rows = [];
  const byKey = new Map();
  for (const { answer } of [{ answer: own }, ...columns]) {
    for (const measure of answer?.measures ?? []) {
      if (!byKey.has(measure.key)) { byKey.set(measure.key, { key: measure.key, name: measure.name }); rows.push(byKey.get(measure.key)); }
    }
  }
  for (const row of rows) {
    const ownMeasure = own?.measures?.find(measure => measure.key === row.key) ?? null;
    row.cells = columns.map(({ answer }) => {
      if (!answer || answer.error) return null;
      const measure = answer.measures.find(candidate => candidate.key === row.key);
      if (!measure) return { text: "–", detail: null, marked: null };
      const marked = ownMeasure ? markedShare(measure.real, ownMeasure.real) : null;
      return { text: measure.text, detail: measure.detail, marked };
    });
  }
  return {
    columns: columns.map(({ timerCoef, own, answer }) => ({ timerCoef, own, frameSeconds: answer?.frameSeconds ?? null, error: answer?.error ?? null })),
    rows,
  };
}
