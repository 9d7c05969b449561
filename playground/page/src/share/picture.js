// A PNG's pixels as scenery: solid where opaque (alpha 128 or more, as the command line reads it). A picture with
// no transparent pixel would be one solid block, so it is refused as the command line refuses it.
import { refuseOversize } from "./level_file.js";

const PNG_SIGNATURE = [137, 80, 78, 71, 13, 10, 26, 10];

// The picture's size from its header (the IHDR chunk a PNG starts with); throws for a file that is no PNG.
async function pngSize(file) {
  const head = new DataView(await file.slice(0, 24).arrayBuffer());
  const isPng = head.byteLength === 24 && PNG_SIGNATURE.every((byte, i) => head.getUint8(i) === byte) &&
                head.getUint32(12) === 0x49484452;
  if (!isPng) throw new Error(`${file.name} is not a PNG picture`);
  return { width: head.getUint32(16), height: head.getUint32(20) };
}

// limits: the engine's, of which the most bytes a picture file holds and the longest side the level format takes
// are checked before any pixel is decoded, so that a small file that unpacks to a huge picture costs nothing.
export async function sceneryFromPng(file, limits) {
  const maxSide = limits.maxScenerySide;
  refuseOversize(file, "picture file", limits.maxPictureBytes);
  const declared = await pngSize(file);
  if (declared.width < 1 || declared.height < 1 || declared.width > maxSide || declared.height > maxSide) {
    throw new Error(`${file.name}: the scenery is ${declared.width} x ${declared.height} pixels; each side must be 1 to ${maxSide}`);
  }
  let bitmap;
  try {
    bitmap = await createImageBitmap(file, { premultiplyAlpha: "none", colorSpaceConversion: "none" });
  } catch {
    throw new Error(`${file.name} is not a picture the browser can read`);
  }
  const { width, height } = bitmap;
  const canvas = new OffscreenCanvas(width, height);
  const context = canvas.getContext("2d");
  context.drawImage(bitmap, 0, 0);
  const rgba = context.getImageData(0, 0, width, height).data;
  const solid = new Uint8Array(width * height);
  let transparent = 0;
  for (let i = 0; i < solid.length; ++i) {
    solid[i] = rgba[i * 4 + 3] >= 128 ? 1 : 0;
    if (!solid[i]) ++transparent;
  }
  if (!transparent) {
    throw new Error(`${file.name} has no transparent pixels: the scenery is solid where the picture is opaque, ` +
                    "so save it with a transparent background");
  }
  return { width, height, solid };
}
