// How many solid pixels of the scenery an object's box covers with its hot spot at x, y (outside the scenery is
// free, as the host has it). Boxes are at most 1024 x 1024, so this stays bounded.
import { boxAt } from "../view.js";

export function solidPixelsUnder(scenery, box, x, y) {
  const { left, top, width, height } = boxAt(box, x, y);
  const x0 = Math.max(0, left), x1 = Math.min(scenery.width, left + width);
  const y0 = Math.max(0, top), y1 = Math.min(scenery.height, top + height);
  let count = 0;
  for (let row = y0; row < y1; ++row) {
    const at = row * scenery.width;
    for (let column = x0; column < x1; ++column) count += scenery.solid[at + column];
  }
  return count;
}
