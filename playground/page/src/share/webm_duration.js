// A WebM file's duration, written into its header in place. The muxer gives a file the timestamp of its last frame
// as its duration, which leaves that frame's own time out: a clip of 120 frames at 60 a second would say 1.983 s.
// The duration is the Duration element (an 8-byte float, in the segment's timestamp scale, the muxer's
// milliseconds) of the segment's Info, reached by walking the EBML elements from the file's start.
const EBML_HEADER = 0x1a45dfa3, SEGMENT = 0x18538067, INFO = 0x1549a966, DURATION = 0x4489;

// An element's ID (its marker bit kept) or size (without it) at `at`: { value, length }.
function variableInteger(bytes, at, keepMarker) {
  const first = bytes[at];
  let length = 1;
  while (length <= 8 && !(first & (0x80 >> (length - 1)))) ++length;
  if (length > 8 || at + length > bytes.length) throw new Error("the video's header is not EBML");
  let value = keepMarker ? first : first & (0xff >> length);
  for (let k = 1; k < length; ++k) value = value * 256 + bytes[at + k];
  return { value, length };
}

// { id, data (where its content starts), end } of the element at `at`.
function elementAt(bytes, at) {
  const id = variableInteger(bytes, at, true);
  const size = variableInteger(bytes, at + id.length, false);
  const data = at + id.length + size.length;
  return { id: id.value, data, end: data + size.value };
}

function child(bytes, from, to, id) {
  for (let at = from; at < to;) {
    const element = elementAt(bytes, at);
    if (element.id === id) return element;
    at = element.end;
  }
  throw new Error(`the video's header lacks element ${id.toString(16)}`);
}

// Writes `milliseconds` as the duration of the WebM file in `buffer` (an ArrayBuffer); throws when it has none.
export function setWebmDuration(buffer, milliseconds) {
  const bytes = new Uint8Array(buffer);
  const header = elementAt(bytes, 0);
  if (header.id !== EBML_HEADER) throw new Error("the video is not a WebM file");
  const segment = elementAt(bytes, header.end);
  if (segment.id !== SEGMENT) throw new Error("the video is not a WebM file");
  const info = child(bytes, segment.data, Math.min(segment.end, bytes.length), INFO);
  const duration = child(bytes, info.data, info.end, DURATION);
  if (duration.end - duration.data !== 8) throw new Error("the video's duration is not an 8-byte number");
  new DataView(buffer, duration.data, 8).setFloat64(0, milliseconds);
}
