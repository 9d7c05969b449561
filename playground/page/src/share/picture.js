// A PNG's pixels as scenery: solid where opaque (alpha 128 or more, as the command line reads it). A picture with
// no transparent pixel would be one solid block, so it is refused as the command line refuses it.
// maxSide: the longest side the level format takes.
export async function sceneryFromPng(file, maxSide) {
  let bitmap;
  try {
    bitmap = await createImageBitmap(file, { premultiplyAlpha: "none", colorSpaceConversion: "none" });
  } catch {
    throw new Error(`${file.name} is not a picture the browser can read`);
  }
  const { width, height } = bitmap;
  if (width > maxSide || height > maxSide) {
    throw new Error(`${file.name} is ${width} x ${height} pixels; each side must be 1 to ${maxSide}`);
  }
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
