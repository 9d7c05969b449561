// engine.objectFigures: what an object's numbers mean in its level, measured by its movement's own code. Each
// figure is held to what the level, or a level built to show it, does when it is played.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { createEngine } from './engine_loader.mjs';
import { uses } from './listed_movements.mjs';

const engine = await createEngine();

const walkerBox = { width: 6, height: 12, hotX: 3, hotY: 11 };

// Pixel art: `width` x `height` free pixels with the solid boxes [x, y, w, h] filled in.
function art(width, height, boxes) {
  const rows = Array.from({ length: height }, () => Array(width).fill('.'));
  for (const [x, y, w, h] of boxes) {
    for (let r = y; r < y + h; ++r) for (let c = x; c < x + w; ++c) rows[r][c] = '#';
  }
  return rows.map((row) => row.join(''));
}

// A walker facing right on a floor whose top is y = 200, 1200 px long, with a bottomless gap [x, width] cut out of
// it or a wall [x, height] 16 px wide put on it. The floor lies deep enough for every jump here to stay at
// positive y, where the figures measure it (the walker truncates y toward zero).
function walkerLevel(params, { gap = null, wall = null, frames = 500, timerCoef } = {}) {
  const level = {
    frames, scenery: { art: art(1200, 220, [[0, 200, 1200, 20]]) },
    objects: [{ plugin: 'Vaulter', x: 10, y: 199, box: walkerBox, params: { initDirMask: ['right'], ...params } }],
  };
  if (timerCoef !== undefined) level.timerCoef = timerCoef;
  const rows = level.scenery.art.map((row) => row.split(''));
  if (gap) for (let r = 200; r < 220; ++r) for (let c = gap[0]; c < gap[0] + gap[1]; ++c) rows[r][c] = '.';
  if (wall) for (let r = 200 - wall[1]; r < 200; ++r) for (let c = wall[0]; c < wall[0] + 16; ++c) rows[r][c] = '#';
  level.scenery.art = rows.map((row) => row.join(''));
  return JSON.stringify(level);
}

function track(text, object = 0) {
  const { run } = engine.open(text);
  const seen = [];
  for (;;) {
    const [x, y, dir] = run.positions().slice(object * 5, object * 5 + 3);
    seen.push({ x, y, dir });
    if (!run.step()) break;
  }
  run.close();
  return seen;
}

const figuresOf = (text, object = 0) => {
  const figures = engine.objectFigures(text, object);
  assert.equal(figures.error, undefined, figures.error);
  return figures;
};
const lineWith = (figures, start) => figures.lines.find((line) => line.startsWith(start)) ?? '';
const number = (text, pattern) => Number(pattern.exec(text)?.[1]);

// A walker covering a fraction of a pixel more or less than a whole each frame meets an obstacle at another point of
// its steps as the obstacle moves by a pixel, until its steps come round again: a walker of 1 or 2 px a frame meets
// every edge alike, one of 1.625 px a frame repeats every 13 px, one of 6.25 px every 25 px. What it gets over must
// hold at each of `placements` places, a pixel apart.
const atEveryPlacement = (placements, gets) => Array.from({ length: placements }, (_, shift) => gets(150 + shift));

// Whether the walker of `text` is ever where `there` says, played until it is or `gone` says it cannot be.
function reaches(text, there, gone) {
  const { run } = engine.open(text);
  try {
    for (;;) {
      const [x, y] = run.positions();
      if (there(x, y)) return true;
      if (gone(x, y) || !run.step()) return false;
    }
  } finally {
    run.close();
  }
}

test('a walker gets over the widest gap its figures give wherever the gap begins, and not one pixel more', uses('Vaulter'), () => {
  for (const [params, placements] of [[{ holeJump: true }, 3], [{ holeJump: true, jumpPower: 45, holeDistance: 20 }, 3],
                                      [{ holeJump: true, walkSpeed: 16 }, 3], [{ holeJump: true, walkSpeed: 13 }, 16],
                                      [{ holeJump: true, walkSpeed: 50 }, 30], [{ holeJump: true, wallTurn: true, walkSpeed: 50 }, 30]]) {
    const line = lineWith(figuresOf(walkerLevel(params)), 'gets over');
    const widest = number(line, /a gap up to (\d+) px/);
    assert.ok(widest > 0, JSON.stringify(params));
    assert.match(line, /, and over no wall$/, 'without WallJump it gets over no wall, and says so');
    // Standing on the floor wholly beyond the gap at some frame.
    const beyond = (gap) => (from) => reaches(walkerLevel(params, { gap: [from, gap], frames: 300 }),
                                              (x, y) => y === 199 && x - walkerBox.hotX >= from + gap, (x, y) => y > 220);
    assert.deepEqual(atEveryPlacement(placements, beyond(widest)), Array(placements).fill(true), `${JSON.stringify(params)}: a gap of ${widest} px is cleared`);
    assert.ok(atEveryPlacement(placements, beyond(widest + 1)).includes(false), `${JSON.stringify(params)}: a gap of ${widest + 1} px is not, somewhere`);
  }
});

test('a walker jumping at walls gets over the highest wall its figures give wherever it stands, and not one pixel more', uses('Vaulter'), () => {
  for (const [params, placements] of [[{ wallJump: true }, 3], [{ wallJump: true, jumpPower: 50, wallDistance: 8 }, 3],
                                      [{ wallJump: true, walkSpeed: 13 }, 16]]) {
    const highest = number(lineWith(figuresOf(walkerLevel(params)), 'gets over'), /a wall up to (\d+) px high/);
    assert.ok(highest > 0, JSON.stringify(params));
    // Wholly beyond the wall without having been inside it.
    const over = (height) => (from) => reaches(walkerLevel(params, { wall: [from, height], frames: 300 }),
                                               (x) => x - 3 >= from + 16,
                                               (x, y) => x + 3 > from && x - 3 < from + 16 && y > 200 - height - 1 && y - 11 < 200);
    assert.deepEqual(atEveryPlacement(placements, over(highest)), Array(placements).fill(true), `${JSON.stringify(params)}: ${highest} px`);
    assert.ok(atEveryPlacement(placements, over(highest + 1)).includes(false), `${JSON.stringify(params)}: ${highest + 1} px, somewhere`);
  }
});

test("every jump drawn is the walker's own in the level, frame by frame", uses('Vaulter'), () => {
  const text = walkerLevel({ holeJump: true, jumpPower: 45 }, { gap: [150, 40], timerCoef: 0.75 });
  const figures = figuresOf(text);
  const seen = track(text);
  assert.ok(figures.shows.some((show) => show.to !== null));
  for (const show of figures.shows) {
    assert.deepEqual(show.paths[0].points, seen.slice(show.from, show.from + show.paths[0].points.length).map(({ x, y }) => [x, y]));
    const landing = show.marks.find((mark) => mark.name === 'landing');
    if (show.to === null) {
      assert.equal(landing, undefined);
      continue;
    }
    assert.deepEqual([landing.x, landing.y], [seen[show.to].x, seen[show.to].y]);
    assert.equal(show.plot.frames, show.to - show.from);
  }
});

test('a walker whose switches make no jump gets one drawn where it first stands', uses('Vaulter'), () => {
  const text = walkerLevel({});
  const [show] = figuresOf(text).shows;
  assert.match(show.title, /started where it first stands/);
  const takeOff = show.marks.find((mark) => mark.name === 'takeOff');
  const { run } = engine.open(text);
  while (run.inspect(0).state.find((s) => s.name === 'state').text !== 'on the ground') run.step();
  assert.equal(takeOff.frame, run.frame);
  assert.deepEqual([takeOff.x, takeOff.y], Array.from(run.positions().slice(0, 2)));
  run.close();
});

// A frame lasts timerCoef / 60 s (a frame-based level's, a 60th): the seconds and px/s the figures give are the
// frames and pixels counted in the level as it plays, at that rate.
test('speeds, phase lengths and their seconds follow the timer coefficient as the level plays them', uses('Vaulter', 'Wanderer'), () => {
  const measure = (figures, key) => figures.measures.find((m) => m.key === key);
  for (const timerCoef of [undefined, 0.25, 0.5, 1, 2, 3]) {
    const what = `at ${timerCoef ?? 'frame by frame'}`;
    const second = (timerCoef ?? 1) / 60;
    const walker = figuresOf(walkerLevel({ walkSpeed: 12 }, { timerCoef }));
    assert.equal(walker.frameSeconds, second, what);
    assert.match(walker.lines[0], new RegExp(`\\(${Math.round(1 / second)} frames a second\\)$`), what);
    const seen = track(walkerLevel({ walkSpeed: 12 }, { timerCoef, frames: 80 }));
    const counted = (seen[80].x - seen[40].x) / 40;
    const [, perSecond, perFrame] = /^walks ([\d.]+) px\/s \(([\d.]+) px a frame\)$/.exec(lineWith(walker, 'walks')).map(Number);
    assert.equal(perFrame, counted, `walker ${what}`);
    assert.equal(perSecond, Math.round(counted / second * 10) / 10, `walker ${what}`);
    assert.ok(Math.abs(measure(walker, 'walk').real - counted / second) < 1e-9, `walker ${what}`);
    const jumpFrames = number(lineWith(walker, 'a jump rises'), /lasts (\d+) frames/);
    assert.match(lineWith(walker, 'a jump rises'), new RegExp(`lasts ${jumpFrames} frames \\(${(jumpFrames * second).toFixed(2)} s\\)`), what);

    const mob = JSON.stringify({
      frames: 1200, timerCoef, seed: 3, scenery: { art: ['.'] },
      objects: [{ plugin: 'Wanderer', x: 0, y: 0, box: { width: 2, height: 2 },
                  params: { moveSpeed: 8, moveTime: 30, waitTime: 40, waitRandom: 25, moveDir: ['right'] } }],
    });
    const figures = figuresOf(mob);
    const movingLine = lineWith(figures, 'a moving phase');
    const [, moving, movingSeconds] = /lasts (\d+) frames \(([\d.]+) s\)/.exec(movingLine).map(Number);
    const [, shortest, shortestSeconds, longest, longestSeconds] =
      /lasts (\d+) frames \(([\d.]+) s\) to (\d+) frames \(([\d.]+) s\)/.exec(lineWith(figures, 'a waiting phase')).map(Number);
    const frames = JSON.parse(engine.data(mob)).frames;
    const runs = [];
    frames.forEach((frame, f) => {
      const waiting = frame[0].m[0];
      if (runs.length && runs.at(-1).waiting === waiting) runs.at(-1).length += 1;
      else runs.push({ waiting, length: 1, from: f });
    });
    const whole = runs.slice(1, -1);
    assert.ok(whole.length >= 2, `mob ${what}`);
    for (const run of whole) {
      if (run.waiting === 0) {
        assert.equal(run.length, moving, `moving ${what}`);
        // The px/s of a moving phase: the pixels it covers over the frames it lasts, at this rate.
        const covered = frames[run.from + run.length - 1][0].x - frames[run.from - 1][0].x;
        assert.equal(number(lineWith(figures, 'moves'), /^moves ([\d.]+) px\/s/), Math.round(covered / (run.length * second) * 10) / 10, what);
      } else {
        assert.ok(run.length >= shortest && run.length <= longest, `waiting ${run.length} ${what}`);
      }
    }
    assert.deepEqual([shortest, longest], [Math.ceil(16 / (timerCoef ?? 1)), Math.ceil(40 / (timerCoef ?? 1))]);
    assert.deepEqual([movingSeconds, shortestSeconds, longestSeconds],
                     [moving, shortest, longest].map((n) => Number((n * second).toFixed(2))), `seconds ${what}`);
    assert.deepEqual(['moveTime', 'shortestWait', 'longestWait'].map((key) => measure(figures, key).real),
                     [moving, shortest, longest].map((n) => n * second), `measures ${what}`);
  }
});

test('stored values the movement reads otherwise than written are explained', uses('Vaulter'), () => {
  const cases = [
    [{}, []],
    [{ gravity: -20 }, [/^Gravity -20 stored: the plug-in reads it as 4294967276 hundredths, 42949672\.76 px a frame gained/]],
    [{ walkSpeed: -8 }, [/^Speed -8 stored: a negative speed moves it against the way it faces$/]],
    [{ holeDistance: 500 }, [/^HoleDistance 500 stored: beyond the editor's 0 to 100, read as it is$/]],
    [{ jumpPower: -1, gravity: 60 }, [/^Gravity 60 stored: beyond the editor's 0 to 50/, /^Jump Pow.* -1 stored: the plug-in reads it as 4294967295 tenths/]],
  ];
  for (const [params, notes] of cases) {
    const figures = figuresOf(walkerLevel(params));
    assert.equal(figures.notes.length, notes.length, JSON.stringify(figures.notes));
    notes.forEach((note, k) => assert.match(figures.notes[k], note));
  }
});

test("a plug-in's own default beyond its editor's range is no surprise: only a value written there is noted", uses('Wanderer'), () => {
  const mob = (params) => JSON.stringify({
    frames: 10, scenery: { art: ['....'] }, objects: [{ plugin: 'Wanderer', x: 1, y: 1, box: { width: 1, height: 1 }, params }],
  });
  assert.deepEqual(figuresOf(mob({})).notes, [], 'the default move time, above the editor\'s range');
  assert.match(figuresOf(mob({ moveTime: 91 })).notes.join('\n'), /^move time 91 stored: beyond the editor's 0 to 60, read as it is$/im);
});

test("a crawler's lap brings it back where it first touched, facing the same way", uses('Wallhugger'), () => {
  for (const params of [{ rotateDir: 'right' }, { rotateDir: 'left', crawlSpeed: 12 }]) {
    const text = JSON.stringify({
      frames: 60, timerCoef: 0.5, scenery: { art: ['..........', '...####...', '...####...', '..........'], cell: 8 },
      objects: [{ plugin: 'Wallhugger', x: 24, y: 2, box: { width: 6, height: 6 }, params: { initDirMask: ['down'], ...params } }],
    });
    const figures = figuresOf(text);
    const [show] = figures.shows;
    const start = show.marks[0];
    const frames = number(lineWith(figures, 'a lap'), /: (\d+) frames/);
    assert.ok(show.paths[0].closed && frames > 0, JSON.stringify(params));
    const longer = JSON.parse(text);
    longer.frames = start.frame + frames + 2;
    const seen = track(JSON.stringify(longer));
    const here = (f) => JSON.stringify(seen[f]) === JSON.stringify(seen[start.frame]);
    let left = start.frame + 1;
    while (here(left)) ++left;
    let back = left;
    while (!here(back)) ++back;
    assert.equal(back, start.frame + frames, `${JSON.stringify(params)}: back where it started after the lap`);
  }
});

test('measuring leaves the runs already open and their generators as they were', uses('Wanderer'), () => {
  const herd = JSON.stringify({
    frames: 200, scenery: { art: ['.'.repeat(40)], cell: 4 },
    objects: [0, 1].map((i) => ({ plugin: 'Wanderer', x: 40 + 40 * i, y: 2, box: { width: 2, height: 2 },
                                  params: { moveTime: 5, waitTime: 6, waitRandom: 5 } })),
  });
  const expected = JSON.parse(engine.data(herd)).frames.map((frame) => frame.flatMap((o) => [o.x, o.y]));
  const { run } = engine.open(herd);
  for (let f = 1; f <= 200; ++f) {
    if (f % 50 === 0) figuresOf(herd, 1);
    run.step();
    assert.deepEqual(Array.from(run.positions()).filter((_, k) => k % 5 < 2), expected[f], `frame ${f}`);
  }
  run.close();
});

test('measured without shows, the figures are the same numbers with nothing to draw', uses('Vaulter', 'Wallhugger', 'Wanderer'), () => {
  const crawler = JSON.stringify({
    frames: 60, timerCoef: 0.5, scenery: { art: ['..........', '...####...', '...####...', '..........'], cell: 8 },
    objects: [{ plugin: 'Wallhugger', x: 24, y: 2, box: { width: 6, height: 6 }, params: { initDirMask: ['down'] } },
              { plugin: 'Wanderer', x: 4, y: 28, box: { width: 2, height: 2 } }],
  });
  for (const [text, object] of [[walkerLevel({ holeJump: true }, { gap: [150, 40], timerCoef: 2 }), 0], [crawler, 0], [crawler, 1]]) {
    const full = figuresOf(text, object);
    const alone = engine.objectFigures(text, object, { shows: false });
    assert.ok(full.shows.length > 0 && full.measures.length >= 3);
    assert.deepEqual(alone.shows, []);
    assert.deepEqual(alone.measures, full.measures);
  }
});

test('a level or an object that is not there is an error, not a crash', uses('Vaulter'), () => {
  assert.match(engine.objectFigures(walkerLevel({}), 1).error, /no object 1/);
  assert.match(engine.objectFigures('{"frames": 1}', 0).error, /level\.json/);
});

test("on the ground the state says its kept vertical speed is unused", uses('Vaulter'), () => {
  const { run } = engine.open(walkerLevel({}));
  run.seek(30);
  const state = run.inspect(0).state;
  run.close();
  assert.equal(state.find((s) => s.name === 'state').text, 'on the ground');
  assert.match(state.find((s) => s.name === 'vSpeed').text, /^unused on the ground \(kept from the air: falling [\d.]+ px a frame\)$/);
});

test('the ends of 32 bits and any timer coefficient give figures, not a fault', uses('Vaulter', 'Wallhugger', 'Wanderer'), () => {
  const most = 2147483647, least = -2147483648;
  const cases = [
    ['Vaulter', { walkSpeed: most, jumpPower: most, gravity: most }],
    ['Vaulter', { walkSpeed: least, holeDistance: -1, wallDistance: -1, checkFlags: -1 }],
    ['Vaulter', { gravity: 0, holeJump: true, wallJump: true }],
    ['Wallhugger', { crawlSpeed: least, rotateDir: 'left' }],
    ['Wanderer', { moveTime: -1, waitTime: -1, waitRandom: -1, moveSpeed: most }],
    ['Wanderer', { moveSpeed: 0, waitRandom: -1 }],
  ];
  for (const timerCoef of [undefined, 0, 0.01, 100]) {
    for (const [plugin, params] of cases) {
      const text = JSON.stringify({
        frames: 2000, timerCoef, scenery: { art: art(200, 80, [[0, 60, 80, 20], [120, 60, 80, 20]]) },
        objects: [0, 1].map((i) => ({ plugin, x: 20 + 100 * i, y: 59, box: walkerBox, params })),
      });
      const figures = figuresOf(text, 1);
      const what = `${plugin} ${JSON.stringify(params)} at ${timerCoef}`;
      assert.ok(figures.lines.length >= 2 && figures.lines.every((line) => typeof line === 'string'), what);
      for (const show of figures.shows) {
        for (const path of show.paths) assert.ok(path.points.every(([x, y]) => Number.isFinite(x) && Number.isFinite(y)), what);
      }
    }
  }
});
