// A line or rectangle being drawn, shown on the map as the cells it will make solid (or free) when let go.
import { SCENERY_COLOURS } from "../palette.js";
import { cellRectangle, cellsOnLine } from "./cells.js";
import { toCanvas } from "../view.js";

export function drawShapePreview({ context, view, state }) {
  const shape = state.session.shape;
  if (!shape) return;
  const { size } = shape;
  const [r, g, b] = shape.value ? SCENERY_COLOURS.solid : SCENERY_COLOURS.ground;
  context.fillStyle = `rgba(${r}, ${g}, ${b}, 0.6)`;
  context.strokeStyle = "#222";
  context.lineWidth = 1;
  const cellBox = (column, row, columns, rows) => {
    const p = toCanvas(view, column * size, row * size);
    context.fillRect(p.x, p.y, columns * size * view.scale, rows * size * view.scale);
  };
  if (shape.kind === "line") {
    for (const cell of cellsOnLine(shape.from, shape.to)) cellBox(cell.column, cell.row, 1, 1);
  } else {
    const cells = cellRectangle(shape.from, shape.to);
    cellBox(cells.column, cells.row, cells.columns, cells.rows);
    const p = toCanvas(view, cells.column * size, cells.row * size);
    context.strokeRect(p.x + 0.5, p.y + 0.5, cells.columns * size * view.scale - 1, cells.rows * size * view.scale - 1);
  }
}
