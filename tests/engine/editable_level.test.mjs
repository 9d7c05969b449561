// The level the page edits in place (engine.load, engine.editableLevel): after each edit a run of it plays as a
// level file holding the same edits would, read afresh; a part the loader refuses is refused in the words and at
// the key path the file would get, until it is set right again.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { createEngine } from './engine_loader.mjs';
import { uses } from './listed_movements.mjs';

const engine = await createEngine();

const CELL = 8;
const herd = {
  title: 'herd', frames: 90, seed: 7,
  scenery: { art: ['................', '......##........', '................', '##############..'], cell: CELL },
  objects: [0, 1, 2].map((i) => ({
    name: `w${i}`, plugin: 'Wanderer', x: 20 + 30 * i, y: 10, box: { width: 4, height: 4, hotX: 0, hotY: 0 },
    params: { moveSpeed: 16, moveTime: 5, waitTime: 6, waitRandom: 5, moveDir: [0, 4, 8, 12, 16, 20, 24, 28] },
    events: [{ on: 'collision', do: 'bounce', backOut: true }],
  })),
};

// The level file for a document: its JSON with its scenery's pixels written as art of one-pixel cells.
function levelText(level, width, height, solid) {
  const art = Array.from({ length: height }, (_, y) =>
    Array.from(solid.subarray(y * width, (y + 1) * width), (pixel) => (pixel ? '#' : '.')).join(''));
  return JSON.stringify({ ...level, scenery: { art } });
}

function framesOf(run) {
  const frames = [Array.from(run.positions())];
  while (run.step()) frames.push(Array.from(run.positions()));
  return frames;
}

function playsAsItsFile(level, document, scenery, what) {
  const { run, error } = level.open();
  assert.equal(error, undefined, what);
  const { run: fromFile, error: fileError } = engine.open(levelText(document, scenery.width, scenery.height, scenery.solid));
  assert.equal(fileError, undefined, what);
  assert.deepEqual(framesOf(run), framesOf(fromFile), what);
  assert.deepEqual(run.level, { ...fromFile.level, title: run.level.title }, what);
  run.close();
  fromFile.close();
}

// Edits as the page's worker makes them: to the engine's level, and to the document the level file is written from.
const box = (x, y, width, height, bytes) => ({ x, y, width, height, bytes });
const edits = [
  ['an object moved', (level, doc) => { doc.objects[1].x = 70; return level.setObject(1, doc.objects[1]); }],
  ['params changed', (level, doc) => { doc.objects[0].params = { ...doc.objects[0].params, moveSpeed: 40 }; return level.setObject(0, doc.objects[0]); }],
  ['an object put first', (level, doc) => {
    const object = { ...structuredClone(doc.objects[2]), name: 'new', x: 100 };
    doc.objects.unshift(object);
    return level.insertObject(0, object);
  }],
  ['an object taken out', (level, doc) => { doc.objects.splice(2, 1); return level.removeObject(2); }],
  ['its events taken out', (level, doc) => { delete doc.objects[1].events; return level.setObject(1, doc.objects[1]); }],
  ['the seed and the length', (level, doc) => { doc.seed = 3; doc.frames = 140; return level.setSettings(doc); }],
  ['timer-based at half speed', (level, doc) => { doc.timerCoef = 0.5; return level.setSettings(doc); }],
  ['two objects tuned as a group', (level, doc) => {
    doc.groups = { pair: { goals: [{ stayIn: { x: 0, y: 0, width: 128, height: 24 } }], tune: ['moveSpeed'] } };
    for (const i of [0, 1]) doc.objects[i].group = 'pair';
    level.setSettings(doc);
    level.setObject(0, doc.objects[0]);
    return level.setObject(1, doc.objects[1]);
  }],
  ['a wall filled', (level, doc, scenery) => paint(level, scenery, box(60, 0, 8, 24), 1)],
  ['bytes painted across the wall', (level, doc, scenery) =>
    paint(level, scenery, box(50, 2, 20, 9, Uint8Array.from({ length: 180 }, (_, i) => (i * 7) % 3 === 0)))],
  ['ground erased', (level, doc, scenery) => paint(level, scenery, box(0, 24, 40, 8), 0)],
];

// The engine's level painted, and the document's pixels with it.
function paint(level, scenery, rect, value) {
  const { x, y, width, height, bytes } = rect;
  for (let row = 0; row < height; ++row) {
    for (let column = 0; column < width; ++column) {
      scenery.solid[(y + row) * scenery.width + x + column] = bytes ? bytes[row * width + column] : value;
    }
  }
  return level.paint(x, y, width, height, bytes ?? Boolean(value));
}

test('after each edit, a run of the edited level plays as the level file holding the same edits', uses('Wanderer'), () => {
  const { level, error } = engine.load(JSON.stringify(herd));
  assert.equal(error, undefined);
  const doc = level.document();
  assert.equal(doc.scenery, undefined, 'the art is not in the document');
  assert.equal(level.sceneryCell, CELL);
  const scenery = { width: level.width, height: level.height, solid: level.scenery };
  playsAsItsFile(level, doc, scenery, 'as loaded');
  for (const [what, edit] of edits) {
    assert.deepEqual(edit(level, doc, scenery), {}, what);
    playsAsItsFile(level, doc, scenery, what);
  }
  // The same document made from its parts, as the page sends it after an undo of an open.
  const { level: rebuilt } = engine.editableLevel(doc, scenery);
  playsAsItsFile(rebuilt, doc, scenery, 'made from the document');
  rebuilt.close();
  level.close();
});

test('a part the loader refuses is refused as the file holding it is, at its place, until it is set right', uses('Wanderer'), () => {
  const long = 'x'.repeat(70000);
  const cases = [
    ['a box too wide', (doc) => { doc.objects[1].box.width = 2000; }],
    ['no frames', (doc) => { doc.frames = 0; }],
    ['an unknown key', (doc) => { doc.objects[2].colour = 'red'; }],
    ['a parameter the plug-in does not have', (doc) => { doc.objects[0].params.wingspan = 3; }],
    ['an event past the end', (doc) => { doc.objects[1].events = [{ at: 500, do: 'reverse' }]; }],
    ['a name too long for a level file', (doc) => { doc.objects[2].name = long; }],
    ['a title too long for a level file', (doc) => { doc.title = long; }],
    ['a goal by a frame past the end', (doc) => { doc.objects[0].goals = [{ reach: { x: 0, y: 0, width: 4, height: 4 }, by: 91 }]; }],
    ['no objects', (doc) => { doc.objects = []; }],
    ['an object in a group the level does not have', (doc) => { doc.objects[1].group = 'herd'; }],
    ['a group no object is in', (doc) => { doc.groups = { herd: { goals: [{ keepMoving: 30 }] } }; }],
    ['a group goal by a frame past the end', (doc) => {
      doc.groups = { herd: { goals: [{ reach: { x: 0, y: 0, width: 4, height: 4 }, by: 91 }] } };
      doc.objects[2].group = 'herd';
    }],
  ];
  for (const [what, spoil] of cases) {
    const { level } = engine.load(JSON.stringify(herd));
    const scenery = { width: level.width, height: level.height, solid: level.scenery };
    const doc = level.document();
    const good = structuredClone(doc);
    spoil(doc);
    const expected = engine.open(levelText(doc, scenery.width, scenery.height, scenery.solid)).error;
    assert.ok(expected, what);
    level.setSettings(doc);
    const count = Math.max(good.objects.length, doc.objects.length);
    for (let i = count - 1; i >= 0; --i) {
      if (i >= doc.objects.length) level.removeObject(i);
      else level.setObject(i, doc.objects[i]);
    }
    assert.equal(level.open().error, expected, what);
    assert.match(level.objectFigures(0).error ?? '', /./, `${what}: no figures of a level refused`);
    if (doc.objects.length) {
      // An object put before a refused one moves the fault's place with it.
      const first = structuredClone(good.objects[0]);
      level.insertObject(0, first);
      doc.objects.unshift(first);
      assert.equal(level.open().error, engine.open(levelText(doc, scenery.width, scenery.height, scenery.solid)).error, `${what}, one object later`);
      level.removeObject(0);
      doc.objects.shift();
    }
    level.setSettings(good);
    good.objects.forEach((object, i) => (i < doc.objects.length ? level.setObject(i, object) : level.insertObject(i, object)));
    playsAsItsFile(level, good, scenery, `${what}, set right`);
    level.close();
  }
});

test('a run with one object\'s params replaced plays as the level holding them; a copy of a run replays it from 0', uses('Wanderer'), () => {
  const { level } = engine.load(JSON.stringify(herd));
  const scenery = { width: level.width, height: level.height, solid: level.scenery };
  const params = { ...herd.objects[1].params, moveSpeed: 60, moveDir: ['left'] };
  const { run } = level.open({ object: 1, params });
  const doc = level.document();
  doc.objects[1].params = params;
  const { run: fromFile } = engine.open(levelText(doc, scenery.width, scenery.height, scenery.solid));
  const frames = framesOf(run);
  assert.deepEqual(frames, framesOf(fromFile));
  assert.notDeepEqual(frames, framesOf(level.open().run), 'the level itself is as it was');
  const { run: copy } = run.copy();
  assert.equal(copy.frame, 0);
  assert.deepEqual(framesOf(copy), frames);
  assert.match(level.open({ object: 1, params: { wingspan: 1 } }).error, /objects\[1\]\.params\.wingspan/);
  for (const opened of [run, fromFile, copy]) opened.close();
  level.close();
});

test("the figures at another timer coefficient are those of the level as it is, run at it; a coefficient out of range is refused", uses('Wanderer'), () => {
  const { level } = engine.load(JSON.stringify(herd));
  const scenery = { width: level.width, height: level.height, solid: level.scenery };
  const doc = level.document();
  doc.objects[1].params = { ...doc.objects[1].params, moveSpeed: 40, moveTime: 9 };
  level.setObject(1, doc.objects[1]);
  const own = level.objectFigures(1, { shows: false });
  for (const timerCoef of [0.5, 2]) {
    const at = level.objectFigures(1, { shows: false, timerCoef });
    const fromFile = engine.objectFigures(levelText({ ...doc, timerCoef }, scenery.width, scenery.height, scenery.solid), 1, { shows: false });
    assert.deepEqual(at, fromFile, `at ${timerCoef}`);
    assert.notDeepEqual(at.measures, own.measures, `at ${timerCoef}: measured at that rate`);
  }
  assert.deepEqual(level.objectFigures(1, { shows: false }), own, 'the level keeps its own coefficient');
  for (const timerCoef of [-1, 101, 'fast']) {
    assert.match(level.objectFigures(1, { timerCoef }).error ?? '', /options\.timerCoef: expected a timer coefficient from 0 to 100/, String(timerCoef));
  }
  level.close();
});

test("a variant's figures are those of the level holding its params, and leave the level's own as they were", uses('Wanderer'), () => {
  const { level } = engine.load(JSON.stringify(herd));
  const scenery = { width: level.width, height: level.height, solid: level.scenery };
  const own = level.objectFigures(1);
  const params = { ...herd.objects[1].params, moveSpeed: 60, moveTime: 12 };
  const variant = level.objectFigures(1, { params });
  const doc = level.document();
  doc.objects[1].params = params;
  assert.deepEqual(variant, engine.objectFigures(levelText(doc, scenery.width, scenery.height, scenery.solid), 1));
  assert.notDeepEqual(variant.measures, own.measures);
  assert.deepEqual(level.objectFigures(1), own, 'the level keeps its own params');
  assert.deepEqual(level.objectFigures(1, { params: null }).measures,
                   engine.objectFigures(levelText({ ...doc, objects: doc.objects.map(({ params: _, ...rest }) => rest) },
                                                  scenery.width, scenery.height, scenery.solid), 1).measures,
                   'null: the movement\'s defaults');
  assert.match(level.objectFigures(1, { params: { wingspan: 1 } }).error ?? '', /params\.wingspan: Wanderer has no parameter/);
  assert.match(level.objectFigures(9, { params }).error ?? '', /9/);
  level.close();
});

test('load refuses what open refuses, in the same words; a document needs its scenery as bytes', () => {
  for (const text of ['{"frames": 1}', '{', JSON.stringify({ ...herd, objects: [{ ...herd.objects[0], plugin: 'Nothing' }] })]) {
    assert.equal(engine.load(text).error, engine.open(text).error, text.slice(0, 40));
  }
  assert.match(engine.editableLevel({ frames: 1, objects: [] }, { width: 2, height: 2 }).error, /one byte a pixel/);
  assert.match(engine.editableLevel({ frames: 1, objects: [] }, { width: 3, height: 3, solid: new Uint8Array(8) }).error,
               /not 8 bytes for 3 x 3/);
});
