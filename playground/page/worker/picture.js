// A PNG's pixels as scenery, decoded here in the worker so that the page never stops for it: solid where opaque
// (alpha 128 or more, as the command line reads it). A picture with no transparent pixel would be one solid block,
// so it is refused as the command line refuses it. Every message names the file.

const PNG_SIGNATURE = [137, 80, 78, 71, 13, 10, 26, 10];

// The picture's size from its header (the IHDR chunk a PNG starts with); throws for a file that is no PNG.
async function pngSize(file, name) {
  const head = new DataView(await file.slice(0, 24).arrayBuffer());
  const isPng = head.byteLength === 24 && PNG_SIGNATURE.every((byte, i) => head.getUint8(i) === byte) &&
                head.getUint32(12) === 0x49484452;
  if (!isPng) throw new Error(`${name} is not a PNG picture`);
  return { width: head.getUint32(16), height: head.getUint32(20) };
}

// file: a Blob of the picture. limits: the engine's, of which the most bytes a picture file holds and the longest
// side the level format takes are checked before any pixel is decoded, so that a small file that unpacks to a
// huge picture costs nothing. { width, height, solid, bytes (the file's) }; throws with the message to show.
export async function sceneryFromPng(file, name, limits) {
  if (file.size > limits.maxPictureBytes) throw new Error(`${name}: is ${file.size} bytes; a picture file is at most ${limits.maxPictureBytes} bytes`);
  const maxSide = limits.maxScenerySide;
  const declared = await pngSize(file, name);
  if (declared.width < 1 || declared.height < 1 || declared.width > maxSide || declared.height > maxSide) {
    throw new Error(`${name}: the scenery is ${declared.width} x ${declared.height} pixels; each side must be 1 to ${maxSide}`);
  }
  let bitmap;
  try {
    bitmap = await createImageBitmap(file, { premultiplyAlpha: "none", colorSpaceConversion: "none" });
  } catch {
    throw new Error(`${name} is not a picture the browser can read`);
  }
  const { width, height } = bitmap;
  const context = new OffscreenCanvas(width, height).getContext("2d", { willReadFrequently: true });
  context.drawImage(bitmap, 0, 0);
  bitmap.close();
  // Solid where alpha is 128 or more: the top bit of each pixel's little-endian word.
  const pixels = new Uint32Array(context.getImageData(0, 0, width, height).data.buffer);
  const solid = new Uint8Array(width * height);
  let transparent = 0;
  for (let i = 0; i < solid.length; ++i) {
    const bit = pixels[i] >>> 31;
    solid[i] = bit;
    transparent += 1 - bit;
  }
  if (!transparent) {
    throw new Error(`${name} has no transparent pixels: the scenery is solid where the picture is opaque, ` +
                    "so save it with a transparent background");
  }
  return { width, height, solid, bytes: new Uint8Array(await file.arrayBuffer()) };
}
