// A warning under the selected object's fields when it starts inside solid scenery (or would, where it is being
// dragged): the host finds its box blocked from frame 0, so it may stay stuck or be pushed out at once.
import { solidPixelsUnder } from "../tools/box_overlap.js";

export function startWarning(state) {
  const { doc, session } = state;
  const object = doc.level.objects[session.selected];
  const drag = session.drag && session.drag.objects.includes(session.selected) ? session.drag : null;
  const at = drag ? { x: object.x + drag.dx, y: object.y + drag.dy } : object;
  const solid = solidPixelsUnder(doc.scenery, object.box, at.x, at.y);
  if (!solid) return "";
  const where = drag ? "would start" : "starts";
  return `${object.name} ${where} inside solid scenery: its box at (${at.x}, ${at.y}) covers ${solid} solid ` +
         `pixel${solid === 1 ? "" : "s"} of ${object.box.width * object.box.height}, so it is blocked from frame 0.`;
}

export function renderStartWarning(state) {
  const shown = document.getElementById("start-warning");
  const text = startWarning(state);
  shown.hidden = !text;
  if (shown.textContent !== text) shown.textContent = text;
}
