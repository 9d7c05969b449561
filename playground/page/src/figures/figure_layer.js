// The selected object's figures drawn on the map where they happen: a jump's arc from its take-off point with where
// it lands and where its movement looks ahead, a crawler's lap, a mob's reach round where it stands. Draws what the
// engine answered (state.engine); changes nothing.
import { FIGURE_COLOUR } from "../palette.js";
import { objectPosition } from "../scene.js";
import { toCanvas } from "../view.js";
import { shownFigure } from "./figures.js";

// label: the map's, which draws a label on its backing box near where it is asked for, clear of the selected
// object, its trail and other labels; the figure's own paths and marks are kept clear of where there is room.
export function drawFigureLayer(painter, label) {
  const { context, view, state } = painter;
  const show = shownFigure(state);
  if (!show || state.session.drag) return;
  const at = show.relative ? objectPosition(state, state.session.selected) : { x: 0, y: 0 };
  const point = (x, y) => toCanvas(view, at.x + x + 0.5, at.y + y + 0.5);
  for (const path of show.paths) {
    const points = path.points.map(([x, y]) => point(x, y));
    painter.labels.avoidPath(path.closed ? [...points, points[0]] : points, 2, false);
  }
  for (const mark of show.marks) {
    const p = point(mark.x, mark.y);
    painter.labels.avoidBox({ x: p.x - 5, y: p.y - 5, width: 10, height: 10 }, false);
  }
  context.save();
  context.strokeStyle = FIGURE_COLOUR;
  context.fillStyle = FIGURE_COLOUR;
  context.lineWidth = 2;
  context.setLineDash([5, 3]);
  for (const path of show.paths) {
    context.beginPath();
    path.points.forEach(([x, y], k) => { const p = point(x, y); if (k === 0) context.moveTo(p.x, p.y); else context.lineTo(p.x, p.y); });
    if (path.closed) context.closePath();
    context.stroke();
  }
  for (const circle of show.circles) {
    const c = point(circle.x, circle.y);
    context.beginPath();
    context.arc(c.x, c.y, circle.radius * view.scale, 0, Math.PI * 2);
    context.stroke();
    if (circle.label) label(painter, circle.label, c.x + 6, c.y - circle.radius * view.scale - 6, FIGURE_COLOUR);
  }
  context.setLineDash([]);
  for (const mark of show.marks.filter(mark => mark.label)) {
    const p = point(mark.x, mark.y);
    context.beginPath();
    context.arc(p.x, p.y, 4, 0, Math.PI * 2);
    context.fill();
    label(painter, mark.label, p.x + 6, p.y - 6, FIGURE_COLOUR);
  }
  for (const mark of show.marks.filter(mark => !mark.label)) {
    const p = point(mark.x, mark.y);
    context.beginPath();
    context.arc(p.x, p.y, 2.5, 0, Math.PI * 2);
    context.fill();
  }
  context.restore();
}
