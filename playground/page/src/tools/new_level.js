// A new level: blank scenery of the size asked for and one object of the first movement, standing in its middle,
// and nothing of the level before (no title, seed, goals or pictures). One edit: undo brings the old level back.
import { newObjectAt } from "../new_object.js";
import { replaceDocument } from "../operations.js";
import { createDocument } from "../state.js";

const NEW_LEVEL_FRAMES = 600;

export function newLevel(state, width, height) {
  const plugin = state.engine.plugins[0].plugin;
  const scenery = { width, height, solid: new Uint8Array(width * height) };
  const object = newObjectAt(state, plugin, [], Math.floor(width / 2), Math.floor(height / 2), scenery);
  const { version, ...document } = createDocument({ frames: NEW_LEVEL_FRAMES, objects: [object] }, scenery);
  return replaceDocument({ ...document, sceneryPainted: true }, "new level");
}
