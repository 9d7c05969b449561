// The engine's interface as the page uses it: runs, the property grid through the plug-ins' own operations, and
// the jump figures.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { createEngine } from './engine_loader.mjs';
import { listedMovements, playing, uses } from './listed_movements.mjs';

const engine = await createEngine();

// Wanderers draw from the C library's generator every waiting phase and from the host's at every move. The tests
// that play it use the Wanderer.
const herd = JSON.stringify({
  title: 'herd', frames: 120, seed: 7,
  scenery: { art: ['................', '......##........', '................'], cell: 8 },
  objects: [0, 1, 2].map((i) => ({
    name: `w${i}`, plugin: 'Wanderer', x: 20 + 30 * i, y: 10, box: { width: 4, height: 4 },
    params: { moveSpeed: 16, moveTime: 5, waitTime: 6, waitRandom: 5, moveDir: [0, 4, 8, 12, 16, 20, 24, 28] },
  })),
});

function positionsAlong(run, frames) {
  const seen = [];
  for (let i = 0; i < frames; ++i) {
    run.step();
    seen.push(Array.from(run.positions()));
  }
  return seen;
}

test('open gives the level as loaded, its scenery and frame 0', uses('Wanderer'), () => {
  const { run } = engine.open(herd);
  assert.equal(run.frame, 0);
  assert.equal(run.level.width, 128);
  assert.equal(run.level.height, 24);
  assert.equal(run.level.seed, 7);
  assert.equal(run.level.timerCoef, null);
  assert.deepEqual(run.level.objects[0].box, { width: 4, height: 4, hotX: 0, hotY: 0 });
  assert.deepEqual(run.level.objects[1].params.moveDir, [0, 4, 8, 12, 16, 20, 24, 28]);
  assert.equal(run.scenery.length, 128 * 24);
  assert.equal(run.scenery[8 * 128 + 48], 1);
  assert.equal(run.scenery[8 * 128 + 47], 0);
  assert.equal(run.positions().length, 15);
  run.close();
  assert.throws(() => run.step(), /the run is closed/);
});

test('positions are the frames of the --data file', uses('Wanderer'), () => {
  const frames = JSON.parse(engine.data(herd)).frames;
  const { run } = engine.open(herd);
  for (let frame = 0; frame <= 120; frame += 1) {
    const expected = frames[frame].flatMap((o) => [o.x, o.y, o.dir, o.speed, o.anim]);
    assert.deepEqual(Array.from(run.positions()), expected, `frame ${frame}`);
    assert.equal(run.step(), frame < 120);
  }
  assert.equal(run.frame, 120);
  run.close();
});

test('runs open at once keep their own generators', uses('Wanderer'), () => {
  const { run: alone } = engine.open(herd);
  const expected = positionsAlong(alone, 120);
  alone.close();
  const { run: first } = engine.open(herd);
  const { run: second } = engine.open(herd);
  for (let i = 0; i < 120; ++i) {
    first.step();
    if (i % 10 === 9) {
      // Back and forth: replaying from frame 0 draws the generator from the start again.
      second.seek(i - 5);
      second.seek(i + 1);
    } else {
      second.step();
    }
    assert.deepEqual(Array.from(first.positions()), expected[i], `first run, frame ${i + 1}`);
    assert.deepEqual(Array.from(second.positions()), expected[i], `second run, frame ${i + 1}`);
  }
  first.close();
  second.close();
});

test('seek replays to any frame, clamped to the level', uses('Wanderer'), () => {
  const { run } = engine.open(herd);
  const expected = positionsAlong(run, 120);
  run.seek(37);
  assert.equal(run.frame, 37);
  assert.deepEqual(Array.from(run.positions()), expected[36]);
  run.seek(500);
  assert.equal(run.frame, 120);
  run.seek(-3);
  assert.equal(run.frame, 0);
  run.close();
});

test('the loader\'s messages come through as they are', () => {
  const cases = [
    ['{', /^level\.json: line 1, column 2: expected a key in quotes, found the end of the file$/],
    ['{"frames": 1}', /^level\.json: the key "scenery" is missing$/],
    [herd.replace('"x":20', '"x":"20"'), /^level\.json: objects\[0\]\.x: expected an integer from -32768 to 32767, found the text "20"$/],
    [herd.replace('"Wanderer"', '"Nothing"'), new RegExp('^level\\.json: objects\\[0\\]\\.plugin: there is no plug-in ' +
      `Nothing in the engine \\(it holds ${[...listedMovements].sort().join(', ')}\\)$`)],
    [JSON.stringify({ frames: 1, scenery: { picture: 'missing.png' }, objects: [] }), /^level\.json: scenery\.picture: /],
  ];
  for (const [text, message] of cases) {
    const opened = engine.open(text);
    assert.equal(opened.run, undefined);
    assert.match(opened.error, message);
    assert.match(engine.data(text).error, message);
  }
});

// The herd's scenery with a block painted at (40, 0), 24 x 16 pixels, as art: cells of 8, so columns 5 to 7 of rows
// 0 and 1 (the second row's "##" at columns 6 and 7 is solid already).
const paintedHerd = JSON.stringify({
  ...JSON.parse(herd),
  scenery: { art: ['.....###........', '.....###........', '................'], cell: 8 },
});

test('paint edits the scenery in place and plays as the level built with it', uses('Wanderer'), () => {
  const { run: built } = engine.open(paintedHerd);
  const expected = positionsAlong(built, 120);
  const sceneryExpected = built.scenery;
  built.close();
  const { run } = engine.open(herd);
  positionsAlong(run, 50);
  run.paint(40, 0, 24, 16, true);
  assert.equal(run.frame, 0);
  assert.deepEqual(run.scenery, sceneryExpected);
  assert.deepEqual(positionsAlong(run, 120), expected);
  // Erasing it again gives the herd back; a box wholly outside changes nothing.
  run.paint(40, 0, 8, 16, false);
  run.paint(48, 0, 16, 8, false);
  run.paint(-50, -50, 10, 10, true);
  run.paint(0, 0, -4, 5, true);
  const { run: plain } = engine.open(herd);
  assert.deepEqual(run.scenery, plain.scenery);
  assert.deepEqual(positionsAlong(run, 120), positionsAlong(plain, 120));
  run.close();
  plain.close();
});

test('a scenery given as bytes plays as the level that draws it', uses('Wanderer'), () => {
  const { run: built } = engine.open(paintedHerd);
  const expected = positionsAlong(built, 120);
  const { width, height } = built.level;
  const solid = built.scenery.map((pixel) => pixel * 255);
  built.close();
  const withBytes = JSON.stringify({ ...JSON.parse(herd), scenery: { art: ['.'] } });
  const { run, error } = engine.open(withBytes, { scenery: { width, height, solid } });
  assert.equal(error, undefined);
  assert.equal(run.level.width, 128);
  assert.equal(run.level.height, 24);
  assert.deepEqual(Array.from(run.scenery.slice(0, 8)), [0, 0, 0, 0, 0, 0, 0, 0]);
  assert.equal(run.scenery[40], 1);
  assert.deepEqual(positionsAlong(run, 120), expected);
  run.close();
  const bad = [
    [{ width: 3, height: 3, solid: new Uint8Array(8) }, /not 8 bytes for 3 x 3$/],
    [{ width: 0, height: 1, solid: new Uint8Array(0) }, /1 to 4096 pixels a side/],
    [{ width: 4097, height: 1, solid: new Uint8Array(4097) }, /1 to 4096 pixels a side/],
    [{ width: 2, height: 2 }, /options\.scenery\.solid/],
  ];
  for (const [scenery, message] of bad) assert.match(engine.open(withBytes, { scenery }).error, message);
});

test('the limits are the loader\'s', () => {
  const { limits } = engine.describe();
  assert.deepEqual([limits.maxLevelBytes, limits.maxPictureBytes, limits.maxPictureDataBytes, limits.maxNesting,
                    limits.maxValues, limits.maxTextBytes], [33554432, 16777216, 67112960, 32, 200000, 65536]);
});

// The hostile inputs the native playground's table plays, each with the picture it names; the time each takes is
// printed, as the page would spend it.
test('hostile levels and pictures get the loader\'s message', uses('Wanderer'), (t) => {
  const folder = mkdtempSync(join(tmpdir(), 'hostile-'));
  t.after(() => rmSync(folder, { recursive: true, force: true }));
  execFileSync('python3', [join(dirname(fileURLToPath(import.meta.url)), '../playground/hostile_inputs.py'), folder]);
  const read = (name) => readFileSync(join(folder, name));
  const cases = [
    ['chunk_length_wraps', /scenery\.picture: chunk_length_wraps\.png is damaged: the chunk "IDAT" at byte 33 declares 2147483632 bytes/],
    ['data_length_wraps', /data_length_wraps\.png is damaged: the chunk "IDAT" at byte 33 declares 3489660928 bytes/],
    ['deep_params_10000', /\[0\]\[0\]: lists and objects are nested more than 32 deep$/],
    ['deep_params_60000', /\[0\]\[0\]: lists and objects are nested more than 32 deep$/],
    ['empty_objects_150k', /objects: at most 64 objects$/],
    ['empty_objects_600k', /objects\[199994\]: the level holds more than 200000 values/],
    ['empty_objects_1200k', /objects\[199994\]: the level holds more than 200000 values/],
    ['bomb_300_million_pixels', /the scenery is 10000 x 10000 pixels; each side must be 1 to 4096$/],
    ['bomb_900_million_pixels', /the scenery is 30000 x 30000 pixels; each side must be 1 to 4096$/],
    ['more_data_than_header', /does not inflate to the 67112960 bytes its header implies/],
    ['sixteen_bit_too_much', /unpacks to 134221824 bytes of pixel data/],
    ['number_1e400', /objects\[0\]\.x: the number 1e400 is beyond the range of a number/],
    ['nul_in_plugin', /without a path, extension or control characters, found the text "Vaulter\\u0000x"$/],
    ['largest_transparent', null],
  ];
  assert.match(engine.open(read('utf16.json')).error, /^level\.json: the file is UTF-16 \(little-endian\) text; a level file is UTF-8$/);
  assert.equal(engine.data(read('valid.json')).error, undefined);
  for (const [name, message] of cases) {
    const level = read(`${name}.json`);
    const png = `${name}.png`;
    const files = message === null || /wraps|bomb|header|bit/.test(name) ? { [png]: read(png) } : {};
    const start = performance.now();
    const opened = engine.open(level, { files });
    console.log(`${name}: ${(performance.now() - start).toFixed(0)} ms`);
    if (message === null) {
      assert.equal(opened.error, undefined);
      assert.equal(opened.run.level.width, 4096);
      opened.run.close();
    } else {
      assert.match(opened.error, message);
    }
  }
});

test('more than 64 objects only when asked for', uses('Wanderer'), () => {
  const many = JSON.parse(herd);
  many.objects = Array.from({ length: 100 }, (_, i) => ({ ...many.objects[0], x: i }));
  assert.match(engine.open(JSON.stringify(many)).error, /objects: at most 64 objects$/);
  const { run } = engine.open(JSON.stringify(many), { maxObjects: 1000 });
  run.step();
  assert.equal(run.positions().length, 500);
  run.close();
});

test('objects given apart from the level play in place of its own, more than one level text may hold', uses('Wanderer'), () => {
  const level = JSON.parse(herd);
  const moved = level.objects.map((object, i) => ({ ...object, x: 100 - 30 * i }));
  const { run: written } = engine.open(JSON.stringify({ ...level, objects: moved }));
  const { run: given, error } = engine.open(herd, { objects: moved });
  assert.equal(error, undefined);
  assert.deepEqual(given.level.objects, written.level.objects);
  assert.deepEqual(positionsAlong(given, 120), positionsAlong(written, 120));
  given.close();
  written.close();

  // About 22 values an object: 10,000 of them are more than a level's text may hold.
  const count = 10000;
  const many = Array.from({ length: count }, (_, i) => ({ ...level.objects[0], x: i % 128 }));
  assert.match(engine.open(JSON.stringify({ ...level, objects: many }), { maxObjects: count }).error,
               /the level holds more than 200000 values/);
  const { run } = engine.open(herd, { objects: many, maxObjects: count });
  assert.equal(run.level.objects.length, count);
  assert.equal(run.positions().length, 5 * count);
  assert.equal(run.positions()[5 * (count - 1)], (count - 1) % 128);
  assert.equal(run.step(), true);
  run.close();

  const object = level.objects[0];
  const bad = [
    [{ objects: [object, { ...object, box: { width: 0, height: 4 } }] }, /^level\.json: objects\[1\]\.box\.width: /],
    [{ objects: [object, '{'] }, /^level\.json: objects\[1\]: /],
    [{ objects: [] }, /^level\.json: objects: a level needs at least one object$/],
    [{ objects: [object, object], maxObjects: 1 }, /^level\.json: objects: at most 1 objects$/],
    [{ objects: 'w0' }, /^options\.objects: /],
  ];
  for (const [options, message] of bad) assert.match(engine.open(herd, options).error, message);
});

const movements = Object.fromEntries(engine.describe().movements.map((m) => [m.plugin, m]));

test('every movement of the list is linked, with a property grid', () => {
  assert.deepEqual(Object.keys(movements).sort(), [...listedMovements].sort());
  for (const [plugin, movement] of Object.entries(movements)) assert.ok(movement.properties.length > 0, plugin);
});

test('each plug-in shows its own property grid with its level keys', uses('Vaulter', 'Wallhugger', 'Wanderer'), () => {
  const row = (plugin, name) => movements[plugin].properties.find((p) => p.name === name);
  assert.deepEqual(row('Vaulter', 'Speed'), {
    id: 0x52000, key: 'walkSpeed', name: 'Speed', kind: 'spin', value: 8, default: 8, min: 0, max: 50,
    unit: 'hostSpeed', summary: 'walking speed' });
  assert.deepEqual(row('Vaulter', 'WallTurn'), {
    id: 0x52003, key: 'wallTurn', name: 'WallTurn', kind: 'check', value: false, default: false, unit: 'switch',
    summary: 'turn round at a wall' });
  assert.deepEqual(row('Vaulter', 'Init dir'), {
    id: 0x52002, key: 'initDirMask', name: 'Init dir', kind: 'dirs', value: [0, 16], default: [0, 16], dirCount: 2,
    choices: [0, 16], unit: 'directions', summary: 'the directions it may start in' });
  assert.deepEqual(row('Wallhugger', 'Rotate dir'), {
    id: 0x52002, key: 'rotateDir', name: 'Rotate dir', kind: 'named', value: 'none', default: 'none', dirCount: 2,
    choices: [0, 16], names: [{ value: 0, name: 'right' }, { value: 16, name: 'left' }, { value: 1, name: 'none' }],
    unit: 'named', summary: 'which side it keeps the surface on; none holds its course' });
  assert.equal(row('Wanderer', 'move time').default, 90, 'a default above the editor range is shown as it is');
  assert.equal(movements.Vaulter.properties.length, 11);
  assert.equal(movements.Wallhugger.properties.length, 5);
  assert.equal(movements.Wanderer.properties.length, 5);
});

test('the engine describes the level format and each movement once', () => {
  const described = engine.describe();
  assert.equal(described.limits.maxObjects, 64);
  assert.equal(described.limits.maxFrames, 20000);
  assert.equal(described.limits.maxScenerySide, 4096);
  assert.deepEqual(described.directions.map((d) => d.name),
                   ['right', 'up-right', 'up', 'up-left', 'left', 'down-left', 'down', 'down-right']);
  assert.deepEqual(described.eventActions.find((a) => a.name === 'bounce'), { name: 'bounce', backOut: true, value: false });
  for (const movement of described.movements) {
    const { box, params, towardsSurface } = movement.newObject;
    assert.ok(box.width > 0 && box.height > 0, movement.plugin);
    // The set a new one starts towards the scenery from is a direction set of its grid, whose choices the page tries.
    if (towardsSurface !== null) {
      const row = movement.properties.find((property) => property.key === towardsSurface);
      assert.equal(row?.kind, 'dirs', `${movement.plugin}: ${towardsSurface}`);
      assert.ok(row.choices.length > 1, `${movement.plugin}: ${towardsSurface} offers ${row.choices}`);
    }
    assert.ok(movement.state.length > 0, movement.plugin);
    // A new object of each movement plays: its default box and params make a level the loader takes.
    const level = { frames: 2, scenery: { art: ['....'] }, objects: [{ plugin: movement.plugin, x: 1, y: 1, box, params }] };
    const opened = engine.open(JSON.stringify(level));
    assert.equal(opened.error, undefined, movement.plugin);
    assert.equal(opened.run.inspect(0).state.length, movement.state.length);
    opened.run.close();
  }
});

// A walled room, inside 80 x 40 px, with a block on its floor; a new object stands on the floor, left of the block.
function newObjectInRoom(movement) {
  const art = ['############', ...Array.from({ length: 5 }, (_, y) => (y >= 3 ? '#.....##...#' : '#..........#')), '############'];
  const { box, params, testsNoScenery } = movement.newObject;
  const events = testsNoScenery ? [{ on: 'collision', do: 'bounce', backOut: true }] : [];
  const object = { plugin: movement.plugin, x: 20 + box.hotX, y: 48 - box.height + box.hotY, box, params, events };
  return { frames: 1200, seed: 3, scenery: { cell: 8, art }, objects: [object] };
}

test('a new object of each movement stays in a walled room and keeps moving, as its name promises', () => {
  for (const movement of engine.describe().movements) {
    const level = newObjectInRoom(movement);
    const opened = engine.open(JSON.stringify(level));
    assert.equal(opened.error, undefined, movement.plugin);
    const { box } = level.objects[0];
    const lastPlaces = new Set();
    for (let frame = 0; frame <= level.frames; ++frame, opened.run.step()) {
      const [x, y] = opened.run.positions();
      const left = x - box.hotX, top = y - box.hotY;
      assert.ok(left >= 8 && top >= 8 && left + box.width <= 88 && top + box.height <= 48,
                `${movement.plugin} at frame ${frame}: box from (${left}, ${top}) leaves the room`);
      if (frame >= level.frames - 300) lastPlaces.add(`${x},${y}`);
    }
    // A crawler with no rotation sense ends pressed against a wall; one that follows the outline keeps going.
    assert.ok(lastPlaces.size >= 10, `${movement.plugin} in the last 5 seconds: ${lastPlaces.size} places`);
    opened.run.close();
  }
});

// The page opens with this level: what it shows must not look like a fault of the movements.
const demo = JSON.parse(readFileSync(join(process.env.PLAYGROUND_LEVEL_DIRS.split(':')[0], 'demo.json'), 'utf8'));

// What "start from here" writes into a level: a set of one direction in the parameter the description names.
test('a set of one starting direction in the parameter the description names starts the object facing it', () => {
  for (const movement of engine.describe().movements) {
    const key = movement.startDirections;
    if (key === null) continue;
    const row = movement.properties.find((candidate) => candidate.key === key);
    assert.equal(row?.kind, 'dirs', `${movement.plugin}: ${key} is a row of directions`);
    const level = newObjectInRoom(movement);
    for (const dir of row.choices.length ? row.choices : [0, 8, 16, 24]) {
      level.objects[0].params = { ...level.objects[0].params, [key]: [dir] };
      const opened = engine.open(JSON.stringify(level));
      assert.equal(opened.error, undefined, `${movement.plugin} ${dir}`);
      assert.equal(opened.run.positions()[2], dir, `${movement.plugin} with ${key} [${dir}] starts facing it`);
      opened.run.close();
    }
  }
});

test("a mob's direction set is each moving phase's, not a start: the description names none", uses('Wanderer'), () => {
  assert.equal(engine.describe().movements.find((movement) => movement.plugin === 'Wanderer').startDirections, null);
});

test('the demo level shows nothing that looks broken: no object turns to and fro, stalls or leaves the map', playing(demo), () => {
  const { run } = engine.open(JSON.stringify(demo));
  const count = demo.objects.length;
  const turns = demo.objects.map(() => []), stillSince = demo.objects.map(() => 0);
  let previous = Array.from(run.positions());
  for (let frame = 1; frame <= demo.frames; ++frame) {
    run.step();
    const now = Array.from(run.positions());
    for (let i = 0; i < count; ++i) {
      const [x, y, dir] = now.slice(5 * i, 5 * i + 3), [px, py, pdir] = previous.slice(5 * i, 5 * i + 3);
      const { name } = demo.objects[i];
      assert.ok(x >= 0 && y >= 0 && x < run.level.width && y < run.level.height, `${name} off the map at frame ${frame}`);
      if (dir !== pdir) turns[i].push(frame);
      // Rounding a corner takes a crawler three turns in a row; shaking on a spot is a turn every frame.
      assert.ok(turns[i].filter((at) => at > frame - 20).length <= 4, `${name} turns to and fro at frame ${frame}`);
      if (x !== px || y !== py) stillSince[i] = frame;
      assert.ok(frame - stillSince[i] <= 180, `${name} stands still from frame ${stillSince[i]} to ${frame}`);
    }
    previous = now;
  }
  run.close();
});

test('an edit goes through the plug-in and comes back as level params', uses('Vaulter', 'Wallhugger', 'Wanderer'), () => {
  const cases = [
    ['Vaulter', {}, 0x52003, true, (p) => p.wallTurn === true && p.holeTurn === false],
    ['Vaulter', { wallTurn: true }, 0x52003, false, (p) => p.wallTurn === false],
    ['Vaulter', {}, 0x52000, 80, (p) => p.walkSpeed === 50],  // the spin edit's range
    ['Wanderer', { moveTime: 20 }, 0x52001, null, (p) => p.moveTime === 90],  // back to the default, above the range
    ['Vaulter', {}, 0x52002, [16], (p) => JSON.stringify(p.initDirMask) === '[16]'],
    ['Wallhugger', {}, 0x52002, 'left', (p) => p.rotateDir === 'left'],
    ['Wallhugger', { rotateDir: 16 }, 0x52002, 'none', (p) => p.rotateDir === 'none'],
    ['Wanderer', { moveSpeed: 3 }, 0x52003, [8], (p) => p.moveSpeed === 3 && JSON.stringify(p.moveDir) === '[8]'],
  ];
  for (const [plugin, params, id, value, holds] of cases) {
    const { params: changed } = engine.setProperty(plugin, params, id, value);
    assert.ok(holds(changed), `${plugin} ${id} = ${JSON.stringify(value)}: ${JSON.stringify(changed)}`);
    const grid = engine.properties(plugin, changed);
    assert.ok(grid.some((p) => p.id === id), 'the row is still there');
  }
  assert.equal(engine.properties('Vaulter', { wallTurn: true }).find((p) => p.name === 'WallTurn').value, true);
  // The words no switch names are kept.
  assert.equal(engine.setProperty('Vaulter', { checkFlags: 0x101 }, 0x52003, false).params.checkFlags, 0x100);
  assert.equal(engine.setProperty('Vaulter', {}, 0x52000, 99999999).note, 'kept at 50: the editor offers 0 to 50');
  assert.equal(engine.setProperty('Vaulter', {}, 0x52000, 20).note, null);
});

test('edits still go through after runs have come and gone', uses('Vaulter', 'Wanderer'), () => {
  // Runs free and take memory; the grid's rows must not live in any of it.
  const walker = JSON.stringify({
    frames: 150, scenery: { art: [...Array(10).fill('.'.repeat(64)), '#'.repeat(64), '#'.repeat(64)], cell: 4 },
    objects: [{ plugin: 'Vaulter', x: 20, y: 39, box: { width: 6, height: 12, hotX: 3, hotY: 11 }, params: { initDirMask: [0] } }],
  });
  for (const text of [walker, herd]) {
    const { run } = engine.open(text);
    for (let i = 0; i < 60; ++i) run.step();
    run.seek(60);
    assert.equal(engine.setProperty('Vaulter', { initDirMask: [0] }, 0x52000, 16).params?.walkSpeed, 16);
    run.seek(30);
    assert.equal(engine.setProperty('Wanderer', {}, 0x52000, 3).params?.moveSpeed, 3);
    run.close();
  }
});

test('bad edits are refused with a reason', uses('Vaulter'), () => {
  assert.match(engine.setProperty('Vaulter', {}, 0x52000, 'fast').error, /expected an integer/);
  assert.match(engine.setProperty('Vaulter', {}, 0x52000, 3.5).error, /^value: expected an integer from -2147483648 to 4294967295, found 3\.5$/);
  assert.match(engine.setProperty('Vaulter', {}, 0x52099, 1).error, /no property/);
  assert.match(engine.setProperty('Vaulter', { walkSpeed: 'x' }, 0x52000, 1).error,
               /^params\.walkSpeed: expected an integer from -2147483648 to 4294967295, found the text "x"$/);
  assert.match(engine.properties('Nothing', {}).error, /no plug-in Nothing/);
});

// The Vaulter's own run in a level of another make: a wide walker on a floor well below the origin, jumping at
// frame 10.
function jumpInALevel(params) {
  const art = [...Array(200).fill('.'.repeat(400)), ...Array(4).fill('#'.repeat(400))];
  const level = {
    frames: 2000, scenery: { art, cell: 4 },
    objects: [{ plugin: 'Vaulter', x: 40, y: 799, box: { width: 6, height: 12, hotX: 3, hotY: 11 },
                params: { ...params, initDirMask: [0] }, events: [{ at: 10, do: 'start' }] }],
  };
  const { run } = engine.open(JSON.stringify(level));
  run.seek(9);
  const [x0, y0] = run.positions();
  let highest = y0;
  while (run.step()) {
    const [x, y] = run.positions();
    highest = Math.min(highest, y);
    if (run.frame > 10 && run.inspect(0).state.find((s) => s.name === 'state').text === 'on the ground') {
      const figures = { height: y0 - highest, distance: x - x0, frames: run.frame - 10 };
      run.close();
      return figures;
    }
  }
  run.close();
  return null;
}

test('jump figures are what the Vaulter does in a level', uses('Vaulter'), () => {
  for (const params of [{}, { jumpPower: 64 }, { gravity: 5 }, { walkSpeed: 20, gravity: 30 }, { jumpPower: 7 }]) {
    const { height, distance, frames } = engine.jumpFigures('Vaulter', params);
    assert.deepEqual({ height, distance, frames }, jumpInALevel(params), JSON.stringify(params));
  }
});

test('jump figures follow the parameters they come from', uses('Vaulter', 'Wanderer'), () => {
  const base = engine.jumpFigures('Vaulter', {});
  assert.ok(base.height > 0 && base.distance > 0 && base.frames > 0, JSON.stringify(base));
  assert.match(engine.jumpFigures('Wanderer', {}).error, /Wanderer does not jump/);
  const higher = engine.jumpFigures('Vaulter', { jumpPower: 64 });
  assert.ok(higher.height > base.height && higher.frames > base.frames, JSON.stringify(higher));
  const standing = engine.jumpFigures('Vaulter', { walkSpeed: 0 });
  assert.equal(standing.distance, 0);
  assert.equal(standing.height, base.height);
  const floating = engine.jumpFigures('Vaulter', { gravity: 0 });
  assert.deepEqual([floating.height, floating.distance, floating.frames], [null, null, null]);
});

test('a negative gravity a level stores is explained, not shown as 42949672.76', uses('Vaulter'), () => {
  const level = { frames: 1, scenery: { art: ['....'] },
                  objects: [{ plugin: 'Vaulter', x: 1, y: 1, box: { width: 1, height: 1 }, params: { gravity: -20 } }] };
  const { run } = engine.open(JSON.stringify(level));
  const gravity = run.inspect(0).state.find((s) => s.name === 'curGravity');
  run.close();
  assert.equal(gravity.text, 'vertical speed grows by 42949672.76 px a frame each frame ' +
                             '(the stored word of -20, which the movement reads unsigned)');
});
