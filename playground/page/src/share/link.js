// The link that carries a level in the page's address: the level's text, deflated, in base64url after #level=.

const LINK_PREFIX = "#level=";

async function deflatedBase64Url(text) {
  const stream = new Blob([text]).stream().pipeThrough(new CompressionStream("deflate-raw"));
  const bytes = new Uint8Array(await new Response(stream).arrayBuffer());
  let binary = "";
  for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(binary).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
}

// The level text a link's code carries; throws with a message a person can act on.
export async function inflatedFromBase64Url(encoded) {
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

export async function levelLink(text) {
  return pageAddress() + LINK_PREFIX + await deflatedBase64Url(text);
}

// The page's address without its fragment.
export function pageAddress() {
  return location.href.split("#")[0];
}

export function linkedLevelCode(hash) {
  return hash.startsWith(LINK_PREFIX) ? hash.slice(LINK_PREFIX.length) : null;
}

// The address without the level, once the level it held is no longer the one on the page.
export function clearLinkFromAddress() {
  if (linkedLevelCode(location.hash) !== null) history.replaceState(null, "", pageAddress());
}
