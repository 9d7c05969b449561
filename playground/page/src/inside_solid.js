// Where objects are inside solid scenery, in any run the map shows: the stretch of the trail drawn over in red, the
// box edged in red at a frame it is inside, and, the first time an object of the document goes inside, a message
// naming it, the frame and the key that says it is meant to (a ghost).
import { trailPath } from "./map_view.js";
import { INSIDE_SOLID_COLOUR } from "./palette.js";
import { boxAt, toCanvas } from "./view.js";

// The stretches of `object`'s trail from..to in which `run` has it inside solid, and its box at `frame` if it is
// inside there.
export function drawInsideSolid({ context, view, state }, run, object, from, to, frame) {
  const spans = run.insideSpans[object];
  if (!spans?.length) return;
  context.lineJoin = "round";
  context.globalAlpha = 1;
  for (const [first, last] of spans) {
    if (last < from || first > to) continue;
    const a = Math.max(from, first), b = Math.min(to, last);
    context.lineWidth = 7;
    context.strokeStyle = "#fff";
    trailPath(context, view, run, object, a, b);
    context.lineWidth = 4;
    context.strokeStyle = INSIDE_SOLID_COLOUR;
    trailPath(context, view, run, object, a, b);
  }
  if (!run.insideAt(frame, object)) return;
  const box = boxAt(state.doc.level.objects[object].box, run.x(frame, object), run.y(frame, object));
  const p = toCanvas(view, box.left, box.top);
  context.lineWidth = 2;
  context.setLineDash([4, 3]);
  context.strokeStyle = INSIDE_SOLID_COLOUR;
  context.strokeRect(p.x - 2, p.y - 2, box.width * view.scale + 4, box.height * view.scale + 4);
  context.setLineDash([]);
}

// The first frame at which any object of `run` not yet told about (and not a ghost) goes inside solid, with
// which: { object, frame, others (how many more went inside) } or null.
function firstNewInside(state, run) {
  const { doc, session } = state;
  let first = null, others = 0;
  run.insideSpans.forEach((spans, i) => {
    const object = doc.level.objects[i];
    if (!spans.length || object.ghost || session.insideSolidTold.has(doc.objectIds[i])) return;
    if (first && first.frame <= spans[0][0]) { ++others; return; }
    if (first) ++others;
    first = { object: i, frame: spans[0][0] };
  });
  return first && { ...first, others };
}

export function insideSolidMessage(name, frame, others) {
  const more = others ? ` (and ${others} other object${others === 1 ? "" : "s"})` : "";
  return `${name} goes inside solid scenery at frame ${frame}${more}: marked in red on the map and the timeline. ` +
         `If it is meant to pass through walls, tick "ghost" in its tuning panel.`;
}

// Tells, once an object, that the run of the document as it is has it inside solid; never over a fault shown,
// which matters more (it is told with a later run).
export function tellInsideSolid(store, run) {
  const state = store.state;
  if (!state.doc || run.version !== state.doc.version || run !== state.engine.run || state.session.message?.error) return;
  const first = firstNewInside(state, run);
  if (!first) return;
  store.update(session => {
    run.insideSpans.forEach((spans, i) => { if (spans.length) session.insideSolidTold.add(state.doc.objectIds[i]); });
    session.message = { text: insideSolidMessage(state.doc.level.objects[first.object].name, first.frame, first.others), error: false };
  });
}
