// The bucket: the region of like pixels (solid or free, joined by their sides) around a pixel, turned into the
// other kind. A scanline fill in slices of a few milliseconds, so that filling the ground of a 4096 x 4096
// picture never holds up the page. The result is the smallest rectangle that holds the region and its pixels with
// the region turned, for one edit.

const SLICE_MS = 8;

const nextSlice = () => new Promise(resolve => setTimeout(resolve, 0));

// { bytes (the rectangle's, row by row), rect, value } or null when (x, y) lies outside the scenery. isCurrent() is asked
// between slices: once it says no (the scenery changed under the fill), the fill gives up with null.
export async function floodFill(scenery, x, y, isCurrent = () => true) {
  const { width, height, solid } = scenery;
  if (!(x >= 0 && y >= 0 && x < width && y < height)) return null;
  const target = solid[y * width + x], value = target ? 0 : 1;
  // The filled pixels are written into a copy as they are found, which also marks them as visited.
  const next = solid.slice();
  let left = x, right = x, top = y, bottom = y;
  const seeds = [x, y];
  let sliceStart = performance.now();
  while (seeds.length) {
    const row = seeds.pop(), column = seeds.pop();
    const base = row * width;
    if (next[base + column] !== target) continue;
    let from = column, to = column;
    while (from > 0 && next[base + from - 1] === target) --from;
    while (to < width - 1 && next[base + to + 1] === target) ++to;
    next.fill(value, base + from, base + to + 1);
    left = Math.min(left, from); right = Math.max(right, to);
    top = Math.min(top, row); bottom = Math.max(bottom, row);
    for (const neighbour of [row - 1, row + 1]) {
      if (neighbour < 0 || neighbour >= height) continue;
      const at = neighbour * width;
      // One seed a run of like pixels along the span.
      for (let k = from; k <= to; ++k) {
        if (next[at + k] === target && (k === from || next[at + k - 1] !== target)) seeds.push(k, neighbour);
      }
    }
    if (performance.now() - sliceStart > SLICE_MS) {
      await nextSlice();
      if (!isCurrent()) return null;
      sliceStart = performance.now();
    }
  }
  const rect = { x: left, y: top, width: right - left + 1, height: bottom - top + 1 };
  const bytes = new Uint8Array(rect.width * rect.height);
  for (let row = 0; row < rect.height; ++row) {
    const at = (rect.y + row) * width + rect.x;
    bytes.set(next.subarray(at, at + rect.width), row * rect.width);
    if (performance.now() - sliceStart > SLICE_MS) {
      await nextSlice();
      if (!isCurrent()) return null;
      sliceStart = performance.now();
    }
  }
  return { bytes, rect, value };
}
