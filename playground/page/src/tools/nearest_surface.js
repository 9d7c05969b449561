// Which way a box meets the scenery soonest: moved a pixel a step along a direction's signs (x plus the sign of
// its cosine, y minus the sign of its sine, as a movement probes one step ahead), until a solid pixel comes under
// its leading edge or it has left the scenery, where everything is free.
import { boxAt } from "../view.js";
import { solidPixelsUnder } from "./box_overlap.js";

const sign = value => (Math.abs(value) < 1e-9 ? 0 : Math.sign(value));

// Solid pixels in a rectangle of the scenery.
const solidIn = (scenery, left, top, width, height) => solidPixelsUnder(scenery, { width, height, hotX: 0, hotY: 0 }, left, top);

// How far (in pixels travelled) the box with its hot spot at x, y goes along dir before it touches solid scenery;
// Infinity when it leaves the scenery first.
function distanceToScenery(scenery, box, x, y, dir) {
  const angle = dir * Math.PI / 16;
  const dx = sign(Math.cos(angle)), dy = -sign(Math.sin(angle));
  let { left, top } = boxAt(box, x, y);
  const { width, height } = box;
  for (let steps = 1; ; ++steps) {
    left += dx;
    top += dy;
    if ((dx > 0 && left >= scenery.width) || (dx < 0 && left + width <= 0) ||
        (dy > 0 && top >= scenery.height) || (dy < 0 && top + height <= 0)) return Infinity;
    // The box was free a step before, so only the pixels its leading column and row take can be solid.
    const column = dx && solidIn(scenery, dx > 0 ? left + width - 1 : left, top, 1, height);
    const row = dy && solidIn(scenery, left, dy > 0 ? top + height - 1 : top, width, 1);
    if (column || row) return steps * Math.hypot(dx, dy);
  }
}

// The direction of `choices` in which the box meets the scenery soonest (the first of equals), or null when it
// meets none, or stands on solid pixels already.
export function nearestSurfaceDirection(scenery, box, x, y, choices) {
  if (solidPixelsUnder(scenery, box, x, y)) return null;
  let best = null, nearest = Infinity;
  for (const dir of choices) {
    const distance = distanceToScenery(scenery, box, x, y, dir);
    if (distance < nearest) { best = dir; nearest = distance; }
  }
  return best;
}
