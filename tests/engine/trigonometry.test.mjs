// The C libraries' sin, cos and atan2 may differ in the last bit between glibc (native) and the WebAssembly build.
// These levels drive every trigonometric input the movements and the simulated host can reach through their own
// code, and check that the frames still agree byte for byte with the native playground:
// - the Vaulter's slope angle atan2(2h, h) and its sine, for walking speeds from -2000 to 2000, powers of two and
//   the int32 extremes, facing right, left and neither (h is then a signed zero);
// - the Wallhugger's probe angles, direction x 11.25 degrees and a quarter turn either side, for directions from
//   -3000 to 3000 and a spread over the whole int32 range (the probes keep only the signs of cos and sin);
// - the simulated host's unit steps for the 32 directions, at many speeds, accumulated over many frames.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { createEngine } from './engine_loader.mjs';
import { playing } from './listed_movements.mjs';
import { firstDifference, nativeData, writeLevel } from './native_playground.mjs';

const engine = await createEngine();
const OBJECTS = 64;

function range(from, to) {
  return Array.from({ length: to - from + 1 }, (_, i) => from + i);
}

function powersOfTwo() {
  const values = [-2147483648, 2147483647];
  for (let k = 1; k < 31; ++k) {
    for (const v of [2 ** k - 1, 2 ** k, 2 ** k + 1]) values.push(v, -v);
  }
  return values;
}

// A spread over the whole int32 range, the same every run.
function spread(count) {
  const values = [];
  let x = 12345;
  for (let i = 0; i < count; ++i) {
    x = (Math.imul(x, 1103515245) + 12345) | 0;
    values.push(x);
  }
  return values;
}

function floor(width, height) {
  const art = range(1, height).map((y) => (y === height ? '#'.repeat(width) : '.'.repeat(width)));
  return { art, cell: 4 };
}

// Groups of up to 64 values, one level each.
function groups(values) {
  const all = [];
  for (let at = 0; at < values.length; at += OBJECTS) all.push(values.slice(at, at + OBJECTS));
  return all;
}

// A walker standing in the floor lands at frame 1 and, under timerCoef 0, stays where it is at frame 2, when it
// reads the ground ahead with its slope at its own speed. One speed a walker: in the air it would never land.
const walkerSettings = [0, 16, 8].flatMap((dir) => [...range(-2000, 2000), ...powersOfTwo()].map((speed) => ({ dir, speed })));
const vaulterLevels = groups(walkerSettings).map((group, n) => [`vaulterSlopes${n}`, {
  title: 'Vaulter slope angles', frames: 2, timerCoef: 0, scenery: floor(70, 4),
  objects: group.map(({ dir, speed }, i) => ({
    plugin: 'Vaulter', x: 2 + 4 * i, y: 12, box: { width: 1, height: 1 },
    params: { walkSpeed: speed, initDirMask: [dir] },
  })),
}]);

// Each crawler sits on a block of its own, crawling a thousandth of a pixel a frame. Facing down at frame 1 it
// touches its block, and from then on probes ahead and beside at every direction it is given.
const crawlerDirections = [...range(-3000, 3000), ...powersOfTwo(), ...spread(2000)];
const crawlerFrames = Math.ceil(crawlerDirections.length / OBJECTS) + 1;
const wallhuggerLevel = ['wallhuggerAngles', {
  title: 'Wallhugger probe angles', frames: crawlerFrames, timerCoef: 0.001,
  scenery: { art: range(0, 5).map((y) => (y === 2 ? '.#'.repeat(OBJECTS) : '..'.repeat(OBJECTS))), cell: 1 },
  objects: range(0, OBJECTS - 1).map((i) => ({
    plugin: 'Wallhugger', x: 2 * i + 1, y: 1, box: { width: 1, height: 1 },
    params: { rotateDir: [0, 16, 1][i % 3] },
    events: [{ at: 1, do: 'setDirection', value: 24 },
             ...range(2, crawlerFrames).map((frame) => ({
               at: frame, do: 'setDirection',
               value: crawlerDirections[((frame - 2) * OBJECTS + i) % crawlerDirections.length] }))],
  })),
}];

// Each direction at two speeds, moving for the whole level: the sub-pixel rests add up the unit steps.
const hostLevel = ['hostSteps', {
  title: 'Host unit steps', frames: 400, scenery: floor(16, 4),
  objects: range(0, OBJECTS - 1).map((i) => ({
    plugin: 'Wanderer', x: 0, y: 0, box: { width: 1, height: 1 },
    params: { moveSpeed: 1 + 37 * i % 100, moveDir: [i % 32], moveTime: 60, waitTime: 0, waitRandom: 0 },
  })),
}];

const levels = [...vaulterLevels, wallhuggerLevel, hostLevel];

for (const [name, level] of levels) {
  test(`${name}: the same frames as the native playground`, playing(level), () => {
    const expected = nativeData(writeLevel(`${name}.json`, level));
    const actual = engine.data(JSON.stringify(level));
    assert.equal(typeof actual, 'string', JSON.stringify(actual));
    assert.ok(actual === expected, firstDifference(actual, expected));
  });
}
