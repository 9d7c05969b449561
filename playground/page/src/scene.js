// What the map shows, worked out from the state alone: the frame drawn, where each object is, which object lies
// under a point. The map view draws it and the map's pointer input hit-tests it, so both agree.
import { boxAt, effectiveView, toLevel } from "./view.js";

// The frame drawn: the one looked at, as far as the shown run has come.
export function drawnFrame(state) {
  const run = state.engine.run;
  return run ? run.clamp(state.session.frame) : 0;
}

// Where object i is drawn: where the run has it, else at its start; while dragged, moved by the drag.
export function objectPosition(state, i) {
  const { session, doc, engine } = state;
  const run = engine.run;
  const at = !run || i >= run.count || run.reached < 0 ? doc.level.objects[i] : run.at(drawnFrame(state), i);
  const drag = session.drag;
  return drag && drag.objects.includes(i) ? { x: at.x + drag.dx, y: at.y + drag.dy, dir: at.dir } : at;
}

export function drawnView(state) {
  const selected = state.doc?.level.objects[state.session.selected];
  return effectiveView(state.session, selected ? objectPosition(state, state.session.selected) : null);
}

// The smallest object whose box (with a few pixels' slack) holds the canvas point, or -1.
export function objectAtPoint(state, cx, cy) {
  const view = drawnView(state);
  const slack = 4 / view.scale;
  const { x, y } = toLevel(view, cx, cy);
  let best = -1, bestArea = Infinity;
  state.doc.level.objects.forEach((object, i) => {
    const at = objectPosition(state, i);
    const box = boxAt(object.box, at.x, at.y);
    const inside = x >= box.left - slack && x <= box.left + box.width + slack &&
                   y >= box.top - slack && y <= box.top + box.height + slack;
    if (inside && box.width * box.height < bestArea) { best = i; bestArea = box.width * box.height; }
  });
  return best;
}
