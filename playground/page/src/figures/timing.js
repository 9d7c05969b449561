// The timing view's model: the selected object's figures at a few timer coefficients side by side (0.5, 1, 2 and
// the level's own), each measured by the engine in a copy of the level run at that coefficient, so that a game
// maker sees whether the settings hold at another frame rate. Reads state only.
import { figuresKey, selectedFigures } from "./figures.js";

export const TIMING_COEFFICIENTS = [0.5, 1, 2];
// A figure further than this share from the level's own is marked, and a duration only when it also differs by
// more than a frame of the coarser rate, which is what rounding to whole frames moves it by.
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

// The answer for a column (the inspector's own figures for the level's column), or undefined while it is measured.
export function columnAnswer(state, column) {
  if (column.own) {
    const figures = selectedFigures(state);
    return figures?.current ? figures.answer : undefined;
  }
  return state.engine.timing.get(timingKey(state, column.timerCoef));
}

// How far a measure lies from the level's own, as a share of the own (Infinity: measured in one and not in the
// other, or from nothing), or null when it is close enough not to be marked. frameSeconds: the two columns' frames.
export function markedShare(measure, own, frameSeconds, ownFrameSeconds) {
  const [real, reference] = [measure.real, own.real];
  if (real === null && reference === null) return null;
  if (real === null || reference === null) return Infinity;
  const rounding = measure.unit === "frames" ? Math.max(frameSeconds, ownFrameSeconds) : 0;
  const allowed = Math.max(MARKED_SHARE * Math.abs(reference), rounding) * (1 + 1e-9);
  if (Math.abs(real - reference) <= allowed) return null;
  return reference === 0 ? Infinity : (real - reference) / Math.abs(reference);
}

// { columns: [{ timerCoef, own, frameSeconds, error }], rows } as figureRows gives them.
export function timingTable(state, level) {
  const columns = timingColumns(level).map(column => ({ ...column, answer: columnAnswer(state, column) }));
  return {
    columns: columns.map(({ timerCoef, own, answer }) => ({ timerCoef, own, frameSeconds: answer?.frameSeconds ?? null, error: answer?.error ?? null })),
    rows: figureRows(columns),
  };
}

// Answers side by side (columns: [{ answer (undefined while measured), own }], one of them own): [{ key, name, cells:
// [{ text, detail, marked } or null while measured] }], a row a measure in the order of the own answer's, then any
// only another column has, each cell marked by how far it lies from the own column's.
export function figureRows(columns) {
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
      const marked = ownMeasure ? markedShare(measure, ownMeasure, answer.frameSeconds, own.frameSeconds) : null;
      return { text: measure.text, detail: measure.detail, marked };
    });
  }
  return rows;
}
