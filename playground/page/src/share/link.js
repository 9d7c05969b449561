// The link that carries a level in the page's address: the level's text, deflated, in base64url after #level=.

const LINK_PREFIX = "#level=";
// Chromium takes no longer address: a link past it would open as nothing at all.
const MAX_LINK_CHARACTERS = 2 * 1024 * 1024;

async function deflatedBase64Url(text) {
  const stream = new Blob([text]).stream().pipeThrough(new CompressionStream("deflate-raw"));
  const bytes = new Uint8Array(await new Response(stream).arrayBuffer());
  let binary = "";
  for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(binary).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
}

// The level text a link's code carries, inflated no further than maxBytes, the most a level file holds; throws
// with a message a person can act on.
export async function inflatedFromBase64Url(encoded, maxBytes) {
  if (!/^[A-Za-z0-9_-]+$/.test(encoded)) throw new Error("the link's level is not base64url text");
  let binary;
  try {
    binary = atob(encoded.replace(/-/g, "+").replace(/_/g, "/"));
  } catch {
    throw new Error("the link's level is not base64url text");
  }
  const bytes = Uint8Array.from(binary, c => c.charCodeAt(0));
  const reader = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("deflate-raw")).getReader();
  const chunks = [];
  let length = 0;
  try {
    for (let chunk = await reader.read(); !chunk.done; chunk = await reader.read()) {
      length += chunk.value.length;
      if (length > maxBytes) {
        reader.cancel();
        throw new RangeError(`the link's level inflates to more than ${maxBytes} bytes, the most a level file holds`);
      }
      chunks.push(chunk.value);
    }
  } catch (error) {
    if (error instanceof RangeError) throw error;
    throw new Error("the link's level is cut short or damaged (it does not decompress)");
  }
  const text = new Uint8Array(length);
  let at = 0;
  for (const chunk of chunks) { text.set(chunk, at); at += chunk.length; }
  return text;
}

// Throws, saying so, when the link would be longer than a browser's address takes.
export async function levelLink(text) {
  const link = pageAddress() + LINK_PREFIX + await deflatedBase64Url(text);
  if (link.length > MAX_LINK_CHARACTERS) {
    throw new Error(`This level's link would be ${(link.length / 1e6).toFixed(1)} million characters, more than a ` +
                    `browser's address holds (${(MAX_LINK_CHARACTERS / 1e6).toFixed(1)} million): save it to a file to share it.`);
  }
  return link;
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
