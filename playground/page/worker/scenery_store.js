// The document's scenery as the worker keeps it (one byte a pixel, 1 solid), kept in step by the page's replace
// and patch messages, and the level text a run opens from. Today the engine reads scenery only from the level's
// text, so painted scenery goes in as art rows; this is the one place that changes when the engine takes the
// scenery as bytes and paints in place.
import { sceneryArt } from "../common/scenery_art.js";
import { levelText } from "../common/level_shape.js";

let scenery = { width: 0, height: 0, bytes: new Uint8Array(0) };

export function replaceScenery(width, height, bytes) {
  scenery = { width, height, bytes };
}

export function patchScenery(x, y, width, height, bytes) {
  for (let row = 0; row < height; ++row) {
    const at = (y + row) * scenery.width + x;
    if (y + row < 0 || y + row >= scenery.height || x < 0 || x + width > scenery.width) throw new Error("a patch outside the scenery");
    scenery.bytes.set(bytes.subarray(row * width, (row + 1) * width), at);
  }
}

// The level's text; with `fromBytes`, its scenery is the kept bytes, written with cells of `cell` where they fit.
export function textOf(level, fromBytes, cell) {
  if (!fromBytes) return levelText(level);
  return levelText({ ...level, scenery: sceneryArt(scenery.width, scenery.height, scenery.bytes, cell) });
}
