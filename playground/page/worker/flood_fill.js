// The bucket: the region of like pixels (solid or free, joined by their sides) around a pixel, turned into the
// other kind. Found here, beside the worker's copy of the scenery, in one pass: a span fill over a 4096 x 4096
// picture takes a fraction of a second the page's main thread never spends. The result is the smallest rectangle
// that holds the region, with its pixels as they would be once the region is turned, for one edit.

// The last index from `at` (holding target) up to `last` of the run of target there: four pixels at a time where
// the run is long, as the ground of a large map is.
function runEnd(pixels, words, at, last, target) {
  let k = at;
  while (k < last && (k + 1) & 3) {
    if (pixels[k + 1] !== target) return k;
    ++k;
  }
  const word = target * 0x01010101;
  while (k + 4 <= last && words[(k + 1) >> 2] === word) k += 4;
  while (k < last && pixels[k + 1] === target) ++k;
  return k;
}

// { rect, bytes (the rectangle's, row by row), value } or null when (x, y) lies outside the scenery.
export function fillRegion(scenery, x, y) {
  const { width, height, solid } = scenery;
  if (!(Number.isInteger(x) && Number.isInteger(y) && x >= 0 && y >= 0 && x < width && y < height)) return null;
  const target = solid[y * width + x], value = target ? 0 : 1;
  // The filled pixels are written into a copy as they are found, which also marks them as visited.
  const next = solid.slice();
  const words = new Uint32Array(next.buffer, 0, next.length >> 2);
  let left = x, right = x, top = y, bottom = y;
  // Rows to look along, four numbers each: row, from, to, dir. Pixels from..to of row - dir are filled already,
  // so a span found on row looks on to row + dir, and back to row - dir only where it reaches past from..to: each
  // pixel is read a few times at most.
  const stack = [];
  const push = (row, from, to, dir) => { if (row >= 0 && row < height) stack.push(row, from, to, dir); };
  push(y, x, x, 1);
  push(y - 1, x, x, -1);
  while (stack.length) {
    const dir = stack.pop(), to = stack.pop(), from = stack.pop(), row = stack.pop();
    const base = row * width;
    for (let k = from; k <= to;) {
      if (next[base + k] !== target) { ++k; continue; }
      let start = k, end = k;
      while (start > 0 && next[base + start - 1] === target) --start;
      end = runEnd(next, words, base + end, base + width - 1, target) - base;
      next.fill(value, base + start, base + end + 1);
      if (start < left) left = start;
      if (end > right) right = end;
      if (row < top) top = row;
      if (row > bottom) bottom = row;
      push(row + dir, start, end, dir);
      if (start < from) push(row - dir, start, from - 1, -dir);
      if (end > to) push(row - dir, to + 1, end, -dir);
      k = end + 2;
    }
  }
  const rect = { x: left, y: top, width: right - left + 1, height: bottom - top + 1 };
  const bytes = new Uint8Array(rect.width * rect.height);
  for (let row = 0; row < rect.height; ++row) {
    const at = (rect.y + row) * width + rect.x;
    bytes.set(next.subarray(at, at + rect.width), row * rect.width);
  }
  return { rect, bytes, value };
}
