// The selected object's figures drawn on the map where they happen: a jump's arc from its take-off point with where
// it lands and where its movement looks ahead, a crawler's lap, a mob's reach round where it stands. Draws what the
// engine answered (state.engine); changes nothing.
import { FIGURE_COLOUR } from "../palette.js";
import { objectPosition } from "../scene.js";
import { toCanvas } from "../view.js";
import { shownFigure } from "./figures.js";

// Where a mark's label may stand, round its dot: the first of these that overlaps no label already placed; a label
// with no room is left out (the figure lines in the inspector say the same).
const LABEL_OFFSETS = [[6, -6], [6, 18], [-6, -6], [-6, 18], [6, -22], [6, 34], [-6, -22], [-6, 34]];

const overlaps = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

function freeSpot(painter, labelBox, placed, text, p) {
  for (const [dx, dy] of LABEL_OFFSETS) {
    const width = labelBox(painter, text, 0, 0).width;
    const x = dx >= 0 ? p.x + dx : p.x + dx - width + 6, y = p.y + dy;
    const box = labelBox(painter, text, x, y);
    if (!placed.some(other => overlaps(box, other))) return { x, y, box };
  }
  return null;
}

// label and labelBox: the map's, which draw a label on its backing box and say where it would stand.
export function drawFigureLayer(painter, label, labelBox) {
  const { context, view, state } = painter;
  const show = shownFigure(state);
  if (!show || state.session.drag) return;
  const at = show.relative ? objectPosition(state, state.session.selected) : { x: 0, y: 0 };
  const point = (x, y) => toCanvas(view, at.x + x + 0.5, at.y + y + 0.5);
  context.save();
  context.strokeStyle = FIGURE_COLOUR;
  context.fillStyle = FIGURE_COLOUR;
  context.lineWidth = 2;
  context.setLineDash([5, 3]);
  const placed = [];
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
    if (circle.label) {
      const x = c.x + 6, y = c.y - circle.radius * view.scale - 6;
      placed.push(labelBox(painter, circle.label, x, y));
      label(painter, circle.label, x, y, FIGURE_COLOUR);
    }
  }
  context.setLineDash([]);
  for (const mark of show.marks.filter(mark => mark.label)) {
    const p = point(mark.x, mark.y);
    context.beginPath();
    context.arc(p.x, p.y, 4, 0, Math.PI * 2);
    context.fill();
    const spot = freeSpot(painter, labelBox, placed, mark.label, p);
    if (spot) {
      placed.push(spot.box);
      label(painter, mark.label, spot.x, spot.y, FIGURE_COLOUR);
    }
  }
  for (const mark of show.marks.filter(mark => !mark.label)) {
    const p = point(mark.x, mark.y);
    context.beginPath();
    context.arc(p.x, p.y, 2.5, 0, Math.PI * 2);
    context.fill();
  }
  context.restore();
}
