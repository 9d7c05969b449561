// The scenery tools under the mouse: paint and erase strokes (every cell between two mouse events too), lines
// and rectangles (shown while dragged, one edit when let go; Alt erases) and the bucket (one edit, its region
// found by the engine's worker on its copy of the scenery). Each gesture gets level points and becomes
// operations; a stroke's cells undo together.
import { showMessage } from "../actions.js";
import { fillScenery, patchScenery } from "../operations.js";
import { cellAt, cellsOnLine } from "../tools/cells.js";
import { linePatch, rectanglePatch } from "../tools/shapes.js";

export const SCENERY_TOOLS = ["paint", "erase", "line", "rectangle", "fill"];

let strokes = 0;
let filling = false;

function strokeGesture(store, start, value) {
  const stroke = `stroke ${++strokes}`;
  const painted = new Set();
  let last = null;
  const paintTo = point => {
    const { doc, session } = store.state;
    const size = session.cell;
    const cell = cellAt(point.x, point.y, size);
    for (const { column, row } of last ? cellsOnLine(last, cell) : [cell]) {
      const key = `${column},${row}`;
      if (painted.has(key)) continue;
      painted.add(key);
      const op = fillScenery(doc.scenery, column * size, row * size, size, size, value, value ? "paint" : "erase");
      if (op) store.dispatch(op, stroke);
    }
    last = cell;
  };
  paintTo(start);
  return { kind: "scenery", move: paintTo, end() {} };
}

function shapeGesture(store, kind, start, value) {
  const size = store.state.session.cell;
  const from = cellAt(start.x, start.y, size);
  const show = to => store.update(session => { session.shape = { kind, from, to, size, value }; });
  show(from);
  return {
    kind: "scenery",
    move: point => show(cellAt(point.x, point.y, size)),
    end() {
      const shape = store.state.session.shape;
      store.update(session => { session.shape = null; });
      if (!shape) return;
      const scenery = store.state.doc.scenery;
      const op = kind === "line" ? linePatch(scenery, shape.from, shape.to, size, value) : rectanglePatch(scenery, shape.from, shape.to, size, value);
      if (op) store.dispatch(op);
    },
  };
}

async function fillAt(store, engine, point) {
  if (filling) return;
  const x = Math.floor(point.x), y = Math.floor(point.y);
  const doc = store.state.doc, version = doc.version;
  filling = true;
  try {
    const answer = await engine.call("fillRegion", x, y, version);
    const unchanged = store.state.doc === doc && doc.version === version;
    if (!unchanged || answer.superseded) {
      showMessage(store, "The fill was given up: the level changed while it was being filled.", true);
    } else if (answer.error !== undefined) {
      showMessage(store, `The fill failed: ${answer.error}`, true);
    } else if (answer.result) {
      // One patch of the smallest rectangle round the region: what the history keeps of it.
      const { rect, bytes, value } = answer.result;
      store.dispatch(patchScenery(rect.x, rect.y, rect.width, rect.height, bytes, value ? "fill" : "clear a region"));
    }
  } finally {
    filling = false;
  }
}

// The gesture of scenery tool `tool` begun at level point `start`, or null when it is over at once (the bucket,
// whose region `engine` finds).
export function sceneryGesture(store, engine, tool, start, erase) {
  if (tool === "paint" || tool === "erase") return strokeGesture(store, start, tool === "paint" ? 1 : 0);
  if (tool === "line" || tool === "rectangle") return shapeGesture(store, tool, start, erase ? 0 : 1);
  fillAt(store, engine, start);
  return null;
}
