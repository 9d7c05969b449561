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

// How many of a link's compressed bytes go into the inflater at a time. Deflate inflates at most about 1032
// times, so that a slice makes at most about 4 MiB before the bytes so far are counted against the limit.
const INFLATED_SLICE_BYTES = 4096;

// The level text a link's code carries, inflated no further than maxBytes, the most a level file holds; throws
// with a message a person can act on. The compressed bytes go in a slice at a time, each once the inflater has
// given out what the one before made (its writer is ready again only then), and what comes out is copied into one
// buffer of the limit's size, whose pages take memory only once written, cut to its length at the end: a link
// holds no more than its text and a slice's output, and one that inflates to gigabytes is refused at the limit.
export async function inflatedFromBase64Url(encoded, maxBytes) {
  if (!/^[A-Za-z0-9_-]+$/.test(encoded)) throw new Error("the link's level is not base64url text");
  let binary;
  try {
    binary = atob(encoded.replace(/-/g, "+").replace(/_/g, "/"));
  } catch {
    throw new Error("the link's level is not base64url text");
  }
  // A plain loop: Uint8Array.from would make a string of every character first, a hundred megabytes for a long link.
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  const inflater = new DecompressionStream("deflate-raw");
  const writer = inflater.writable.getWriter();
  const reader = inflater.readable.getReader();
  // Its failures are the reader's too, which reports them; a refused link cancels the reader, which stops it.
  const feed = (async () => {
    for (let at = 0; at < bytes.length; at += INFLATED_SLICE_BYTES) {
      await writer.ready;
      writer.write(bytes.subarray(at, at + INFLATED_SLICE_BYTES)).catch(() => {});
    }
    await writer.close();
  })().catch(() => {});
  const text = new Uint8Array(maxBytes);
  let length = 0;
  try {
    for (let chunk = await reader.read(); !chunk.done; chunk = await reader.read()) {
      if (chunk.value.length > maxBytes - length) {
        reader.cancel().catch(() => {});
        throw new RangeError(`the link's level inflates to more than ${maxBytes} bytes, the most a level file holds`);
      }
      text.set(chunk.value, length);
      length += chunk.value.length;
    }
  } catch (error) {
    if (error instanceof RangeError) throw error;
    throw new Error("the link's level is cut short or damaged (it does not decompress)");
  } finally {
    await feed;
  }
  return new Uint8Array(text.buffer.transfer(length));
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
