// A new level: blank scenery of the size asked for and one object of the first movement, standing in its middle,
// and nothing of the level before (no title, seed, goals or pictures). One edit: undo brings the old level back.
import { defaultBox } from "../movement_facts.js";
import { newObjectName } from "../object_names.js";
import { replaceDocument } from "../operations.js";
import { createDocument } from "../state.js";

const NEW_LEVEL_FRAMES = 600;

export function newLevel(state, width, height) {
  const plugin = state.engine.plugins[0].plugin;
  const object = { name: newObjectName([], plugin), plugin, x: Math.floor(width / 2), y: Math.floor(height / 2),
                   box: defaultBox(state, plugin) };
  const doc = createDocument({ frames: NEW_LEVEL_FRAMES, objects: [object] }, { width, height, solid: new Uint8Array(width * height) });
  doc.sceneryFromBytes = true;
  return replaceDocument(doc, "new level");
}
