// The engine's figures for the selected object (objectFigures: what its numbers mean in this level, measured by its
// movement's own code), as the panels and the map read them. Reads state only.
import { drawnFrame } from "../scene.js";
import { selectedObject } from "../state.js";

// The document version, the object and its params: what an answer was measured for.
export function figuresKey(state) {
  const object = selectedObject(state);
  if (!object) return null;
  return JSON.stringify([state.doc.version, state.session.selected, object.plugin, object.params ?? {}]);
}

// { answer, current }: the answer for the selected object as it is, or, while that one is measured, the last one
// for the same object, so that the drawing follows the params as they change without flickering.
export function selectedFigures(state) {
  const key = figuresKey(state);
  if (!key) return null;
  const { answers, latest } = state.engine.objectFigures;
  if (answers.has(key)) return { answer: answers.get(key), current: true };
  const last = latest.get(state.session.selected);
  return last ? { answer: answers.get(last), current: false } : null;
}

// What to draw at the frame shown: the first show still to come or under way there, else the last one.
export function shownFigure(state) {
  const figures = selectedFigures(state);
  if (!figures || !figures.answer || figures.answer.error) return null;
  const shows = figures.answer.shows;
  if (!shows.length) return null;
  const frame = drawnFrame(state);
  return shows.find(show => show.to === null || show.to >= frame) ?? shows[shows.length - 1];
}
