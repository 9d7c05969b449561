// The bucket's region, without a browser: on seeded random maps and a few drawn ones, the fill turns exactly the
// pixels joined to the clicked one by their sides, and hands back the smallest rectangle round them.
import assert from "node:assert/strict";
import { test } from "node:test";
import { fillRegion } from "../../playground/page/worker/flood_fill.js";

function seeded(seed) {
  let state = seed >>> 0;
  return () => {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    return state / 4294967296;
  };
}

// The region as a plain breadth-first walk finds it: the pixels to turn, and their bounding rectangle.
function expectedRegion(scenery, x, y) {
  const { width, height, solid } = scenery;
  const target = solid[y * width + x];
  const seen = new Uint8Array(width * height);
  const queue = [[x, y]];
  seen[y * width + x] = 1;
  let left = x, right = x, top = y, bottom = y;
  while (queue.length) {
    const [px, py] = queue.pop();
    left = Math.min(left, px); right = Math.max(right, px); top = Math.min(top, py); bottom = Math.max(bottom, py);
    for (const [nx, ny] of [[px - 1, py], [px + 1, py], [px, py - 1], [px, py + 1]]) {
      if (nx < 0 || ny < 0 || nx >= width || ny >= height || seen[ny * width + nx] || solid[ny * width + nx] !== target) continue;
      seen[ny * width + nx] = 1;
      queue.push([nx, ny]);
    }
  }
  const rect = { x: left, y: top, width: right - left + 1, height: bottom - top + 1 };
  const bytes = new Uint8Array(rect.width * rect.height);
  for (let row = 0; row < rect.height; ++row) {
    for (let column = 0; column < rect.width; ++column) {
      const at = (rect.y + row) * width + rect.x + column;
      bytes[row * rect.width + column] = seen[at] ? 1 - target : solid[at];
    }
  }
  return { rect, bytes, value: 1 - target };
}

function drawn(rows) {
  return { width: rows[0].length, height: rows.length, solid: Uint8Array.from(rows.join(""), c => (c === "#" ? 1 : 0)) };
}

test("the fill turns the pixels joined by their sides and no others, on random maps of any density", () => {
  for (let seed = 1; seed <= 60; ++seed) {
    const random = seeded(seed);
    const width = 1 + Math.floor(random() * 40), height = 1 + Math.floor(random() * 40), density = random();
    const scenery = { width, height, solid: Uint8Array.from({ length: width * height }, () => (random() < density ? 1 : 0)) };
    const before = scenery.solid.slice();
    const x = Math.floor(random() * width), y = Math.floor(random() * height);
    assert.deepEqual(fillRegion(scenery, x, y), expectedRegion(scenery, x, y), `seed ${seed}: ${width} x ${height} at ${x}, ${y}`);
    assert.deepEqual(scenery.solid, before, `seed ${seed}: the scenery itself is left as it was`);
  }
});

test("the fill finds what only a way back round a wall reaches, and stops at a corner", () => {
  // The ground below the hook is reached only by going down, across and back up again; the diagonal gap at the
  // bottom right joins nothing.
  const scenery = drawn([
    "..#.....",
    "..#.###.",
    "..#.#.#.",
    "..#.#.#.",
    "....#.##",
    "#####.#.",
  ]);
  for (const [x, y] of [[0, 0], [5, 2], [7, 5], [2, 1]]) {
    assert.deepEqual(fillRegion(scenery, x, y), expectedRegion(scenery, x, y), `at ${x}, ${y}`);
  }
  assert.deepEqual(fillRegion(scenery, 7, 5).rect, { x: 7, y: 5, width: 1, height: 1 }, "the corner cell alone");
});

test("a point outside the scenery or not a whole pixel fills nothing", () => {
  const scenery = drawn(["..", ".#"]);
  for (const [x, y] of [[-1, 0], [0, -1], [2, 0], [0, 2], [0.5, 0], [NaN, 0]]) assert.equal(fillRegion(scenery, x, y), null, `${x}, ${y}`);
});
