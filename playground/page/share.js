// Levels in and out of the page: the level file, the link that carries the level in the address, and PNG scenery.

async function deflatedBase64Url(text) {
  const stream = new Blob([text]).stream().pipeThrough(new CompressionStream("deflate-raw"));
  const bytes = new Uint8Array(await new Response(stream).arrayBuffer());
  let binary = "";
  for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(binary).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
}

// The level text a link's fragment carries; throws with a message a person can act on.
async function inflatedFromBase64Url(encoded) {
  if (!/^[A-Za-z0-9_-]+$/.test(encoded)) throw new Error("the link's level is not base64url text");
  let binary;
  try {
    binary = atob(encoded.replace(/-/g, "+").replace(/_/g, "/"));
  } catch {
    throw new Error("the link's level is not base64url text");
  }
  const bytes = Uint8Array.from(binary, c => c.charCodeAt(0));
  const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("deflate-raw"));
  try {
    return new TextDecoder("utf-8", { fatal: true }).decode(await new Response(stream).arrayBuffer());
  } catch {
    throw new Error("the link's level is cut short or damaged (it does not decompress)");
  }
}

const LINK_PREFIX = "#level=";

async function levelLink(text) {
  const base = location.href.split("#")[0];
  return base + LINK_PREFIX + await deflatedBase64Url(text);
}

function linkedLevelCode(hash) {
  return hash.startsWith(LINK_PREFIX) ? hash.slice(LINK_PREFIX.length) : null;
}

function saveTextFile(text, fileName) {
  const url = URL.createObjectURL(new Blob([text], { type: "application/json" }));
  const anchor = document.createElement("a");
  anchor.href = url;
  anchor.download = fileName;
  document.body.append(anchor);
  anchor.click();
  anchor.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

function fileNameFor(title) {
  const stem = String(title ?? "").toLowerCase().replace(/[^a-z0-9]+/g, "-").replace(/^-+|-+$/g, "").slice(0, 60);
  return (stem || "level") + ".json";
}

// A PNG's pixels as scenery: solid where opaque (alpha 128 or more, as the command line reads it). A picture with
// no transparent pixel would be one solid block, so it is refused as the command line refuses it.
async function sceneryFromPng(file) {
  let bitmap;
  try {
    bitmap = await createImageBitmap(file, { premultiplyAlpha: "none", colorSpaceConversion: "none" });
  } catch {
    throw new Error(`${file.name} is not a picture the browser can read`);
  }
  const { width, height } = bitmap;
  if (width > MAX_SCENERY_SIDE || height > MAX_SCENERY_SIDE) {
    throw new Error(`${file.name} is ${width} x ${height} pixels; each side must be 1 to ${MAX_SCENERY_SIDE}`);
  }
  const canvas = document.createElement("canvas");
  canvas.width = width;
  canvas.height = height;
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
