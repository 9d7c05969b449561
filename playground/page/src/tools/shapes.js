// The line and rectangle tools' shapes as one scenery edit each: the cells they cover made solid or free, in
// one patch over the smallest rectangle that holds them, clipped to the scenery.
import { fillScenery, patchScenery } from "../operations.js";
import { cellRectangle, cellsOnLine } from "./cells.js";

export function linePatch(scenery, from, to, size, value) {
  const cells = cellsOnLine(from, to);
  const columns = cells.map(cell => cell.column), rows = cells.map(cell => cell.row);
  const left = Math.max(0, Math.min(...columns) * size), top = Math.max(0, Math.min(...rows) * size);
  const right = Math.min(scenery.width, (Math.max(...columns) + 1) * size);
  const bottom = Math.min(scenery.height, (Math.max(...rows) + 1) * size);
  if (right <= left || bottom <= top) return null;
  const width = right - left, height = bottom - top;
  const bytes = new Uint8Array(width * height);
  for (let row = 0; row < height; ++row) {
    const at = (top + row) * scenery.width + left;
    bytes.set(scenery.solid.subarray(at, at + width), row * width);
  }
  for (const cell of cells) {
    const x0 = Math.max(left, cell.column * size), x1 = Math.min(right, (cell.column + 1) * size);
    const y0 = Math.max(top, cell.row * size), y1 = Math.min(bottom, (cell.row + 1) * size);
    for (let y = y0; y < y1; ++y) bytes.fill(value, (y - top) * width + x0 - left, (y - top) * width + x1 - left);
  }
  return patchScenery(left, top, width, height, bytes, value ? "draw a line" : "erase a line");
}

export function rectanglePatch(scenery, a, b, size, value) {
  const cells = cellRectangle(a, b);
  return fillScenery(scenery, cells.column * size, cells.row * size, cells.columns * size, cells.rows * size, value,
                     value ? "draw a rectangle" : "erase a rectangle");
}
