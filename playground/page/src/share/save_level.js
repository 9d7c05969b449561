// Save and Copy link. A level whose scenery is a picture is saved as the level file naming the picture, with the
// picture beside it as a second download (written afresh from the scenery once it has been painted); any other
// level is saved whole.
import { levelInGridOrder, levelText } from "../../common/level_shape.js";
import { propertyEditsDone, showMessage } from "../actions.js";
import { SCENERY_COLOURS } from "../palette.js";
import { fileNameFor, saveFile } from "./level_file.js";

// The picture the level's scenery names, or null.
export function sceneryPictureName(doc) {
  const picture = doc.level.scenery?.picture;
  return typeof picture === "string" ? picture : null;
}

// The scenery as a PNG: solid pixels opaque, free ones transparent, as the loader reads a picture.
async function pngOfScenery({ width, height, solid }) {
  const canvas = new OffscreenCanvas(width, height);
  const context = canvas.getContext("2d");
  const image = context.createImageData(width, height);
  const pixels = new Uint32Array(image.data.buffer);
  const [r, g, b] = SCENERY_COLOURS.solid;
  const opaque = new Uint32Array(new Uint8Array([r, g, b, 255]).buffer)[0];
  for (let i = 0; i < solid.length; ++i) if (solid[i]) pixels[i] = opaque;
  context.putImageData(image, 0, 0);
  return new Uint8Array(await (await canvas.convertToBlob({ type: "image/png" })).arrayBuffer());
}

export async function saveLevel(app) {
  const { store, state } = app;
  const doc = state.doc;
  const name = doc.fileName ?? fileNameFor(doc.level.title);
  const picture = sceneryPictureName(doc);
  if (!picture) {
    const text = await app.levelText();
    if (text === null) return;
    saveFile(text, name, "application/json");
    showMessage(store, `Saved ${name}.`);
    return;
  }
  await propertyEditsDone();
  // The picture is saved beside the level, so the level names it without a folder.
  const pictureName = picture.split(/[\\/]/).pop();
  const painted = doc.sceneryPainted || !doc.files[picture];
  const bytes = painted ? await pngOfScenery(doc.scenery) : doc.files[picture];
  const level = levelInGridOrder({ ...doc.level, scenery: { picture: pictureName } }, state.engine.description?.movements ?? []);
  saveFile(levelText(level), name, "application/json");
  saveFile(bytes, pictureName, "image/png");
  showMessage(store, `Saved ${name} and the picture it names, ${pictureName}` +
                     (painted ? " (written from the scenery as painted)" : "") +
                     ": keep them in one folder, and pick both to open the level again.");
}
