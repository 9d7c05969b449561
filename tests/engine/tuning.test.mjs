// The search for settings that meet the goals, as the page runs it: the engine's report is the native
// playground's for the same allowance, each proposal meets every goal under every run of its proof when the engine
// plays it, workers' shares and their finishing round merge into the same answer, and a search reports progress,
// can be stopped, answers at its time bound, and leaves open runs as they were; a run says which objects are inside
// solid scenery in each frame.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

import { createEngine } from './engine_loader.mjs';
import { playing, uses } from './listed_movements.mjs';
import { nativePlayground } from './native_playground.mjs';
import { insideFrames, missed, missedUnderEveryRun, settled } from './proposal_runs.mjs';

const engine = await createEngine();
const levelDir = path.join(process.env.PLAYGROUND_LEVEL_DIRS.split(':')[1], 'tuning');
const scratch = path.join(path.dirname(process.env.PLAYGROUND_ENGINE_JS), 'tuning-test');
fs.mkdirSync(scratch, { recursive: true });

const levelText = (name) => fs.readFileSync(path.join(levelDir, `${name}.json`), 'utf8');
// The options of a test that plays the level of that name.
const playingLevel = (name) => playing(JSON.parse(levelText(name)));

function nativeReport(name, object, maxTries) {
  const out = path.join(scratch, `${name}.report.json`);
  execFileSync(nativePlayground, [path.join(levelDir, `${name}.json`), '--tune', String(object), '--out', out,
                                  '--max-tries', String(maxTries), '--max-seconds', String(unbounded)], { stdio: 'pipe' });
  return JSON.parse(fs.readFileSync(out, 'utf8'));
}

// A time bound no search here reaches: where one falls depends on the machine, and the answers are compared.
const unbounded = 3600;

// The level's frames as the engine plays them, as a --data file.
const played = (level) => JSON.parse(engine.data(JSON.stringify(level)));

const searches = [
  { name: 'gap', object: 'walker', maxTries: 3000 },
  { name: 'wall', object: 'hopper', maxTries: 3000 },
  { name: 'block-clockwise', object: 0, maxTries: 20000 },
  { name: 'arena-corner', object: 0, maxTries: 1500 },
  { name: 'random-walker', object: 'walker', maxTries: 1000 },
  { name: 'herd', object: 'herd', maxTries: 600 },
];

// The engine's merge adds where the search stands to the report.
function reportOnly(report) {
  const { over, layersDone, finishing, ...rest } = report;
  return rest;
}

for (const { name, object, maxTries } of searches) {
  test(`${name}: the native playground's proposals, each meeting every goal under every run it was proven under`, playingLevel(name), async () => {
    const text = levelText(name);
    const report = await engine.tune(text, object, { maxTries, maxSeconds: unbounded });
    assert.ifError(report.error);
    assert.equal(report.over, true);
    assert.equal(report.complete, true);
    assert.deepEqual(reportOnly(report), nativeReport(name, object, maxTries));
    assert.ok(report.proposals.length > 0);
    for (const proposal of report.proposals) {
      assert.deepEqual(missedUnderEveryRun(JSON.parse(text), report, proposal, played), [], JSON.stringify(proposal.changed));
      assert.ok(proposal.margin && proposal.clearance, JSON.stringify(proposal));
    }
  });
}

test('a sealed box: no proposal, and the closest try as the native playground has it', playingLevel('sealed-box'), async () => {
  const report = await engine.tune(levelText('sealed-box'), 'prisoner', { maxTries: 2000, maxSeconds: unbounded });
  assert.deepEqual(report.proposals, []);
  assert.equal(report.closest.kind, 'reach');
  const { level, tuned } = settled(JSON.parse(levelText('sealed-box')), report, report.closest);
  assert.deepEqual(missed(level, played(level), tuned), ['objects[0] goal 0']);
  assert.deepEqual(reportOnly(report), nativeReport('sealed-box', 'prisoner', 2000));
});

test('a time bound reached: a well-formed answer of what was found, marked cut short', playingLevel('herd'), async () => {
  const report = await engine.tune(levelText('herd'), 'herd', { maxTries: 3000, maxSeconds: 1e-9 });
  assert.ifError(report.error);
  assert.equal(report.complete, false);
  assert.ok(Array.isArray(report.proposals) && Array.isArray(report.sometimes));
  assert.ok(report.tried >= 0 && report.tried <= 3000);
});

test('a run says which objects are inside solid scenery, frame by frame, by the search\'s rule', playingLevel('wall'), () => {
  // The hopper's own settings walk it through the wall.
  const level = JSON.parse(levelText('wall'));
  const { run } = engine.open(JSON.stringify(level));
  const inside = [];
  for (;;) {
    inside.push(run.insideSolid()[0]);
    if (!run.step()) break;
  }
  run.close();
  assert.deepEqual(inside, insideFrames(played(level), 0));
  const first = inside.indexOf(1);
  assert.ok(first > 0 && inside.lastIndexOf(1) < inside.length - 1, 'it goes into the wall and out of it');
});

test('three workers, each with its own engine, merge at each layer into the one answer', playingLevel('patrol'), async () => {
  const text = levelText('patrol');
  const options = { maxTries: 6000, maxSeconds: unbounded };
  const engines = [engine, await createEngine(), await createEngine()];
  const tuners = engines.map((e, worker) => e.tuner(text, 'guard', { ...options, worker, workers: 3 }).tuner);
  let merged;
  for (;;) {
    for (const tuner of tuners) while (!tuner.step(50).layerDone) { /* the rest of its share of the layer */ }
    merged = engine.mergeTuning(text, 'guard', options, tuners.map((t) => t.part()));
    if (merged.over) break;
  }
  assert.ok(merged.finishing && merged.finishing.plays > 0, 'the proposals\' margins are still to be measured');
  for (const tuner of tuners) {
    assert.ok(tuner.finish(merged.finishing.found, merged.layersDone).plays > 0);
    while (!tuner.step(7).finished) { /* its share of the finishing round */ }
  }
  merged = engine.mergeTuning(text, 'guard', options, tuners.map((t) => t.part()));
  assert.equal(merged.finishing, null);
  const parts = tuners.map((t) => t.part());
  tuners.forEach((t) => t.close());
  assert.deepEqual(merged, await engine.tune(text, 'guard', options));
  assert.ok(merged.proposals.length > 0);
  assert.ok(parts.every((part) => part.tried > 0));
  assert.equal(merged.tried, parts.reduce((sum, part) => sum + part.tried, 0), 'tried counts every worker');
});

// The page's document as the engine's worker holds it: the level's JSON without its scenery's pixels, and those.
function documentOf(text) {
  const { level } = engine.load(text);
  const document = { level: level.document(), scenery: { width: level.width, height: level.height, solid: level.scenery } };
  level.close();
  return document;
}

test('tuners made on the level the page edits, from its document and its scenery\'s bytes, give its text\'s answer', playingLevel('patrol'), async () => {
  const text = levelText('patrol');
  const options = { maxTries: 6000 };
  const { level: document, scenery } = documentOf(text);
  const engines = [engine, await createEngine(), await createEngine()];
  const tuners = engines.map((e, worker) => {
    const { level } = e.editableLevel(document, scenery);
    const { tuner } = level.tuner('guard', { ...options, worker, workers: 3 });
    // The tuner keeps the level as it was: a later paint is not searched.
    level.paint(0, 0, level.width, level.height, true);
    level.close();
    return tuner;
  });
  let merged;
  for (;;) {
    for (const tuner of tuners) while (!tuner.step(50).layerDone) { /* the rest of its share of the layer */ }
    merged = tuners[0].merge(tuners.map((t) => t.part()));
    if (merged.over) break;
  }
  for (const tuner of tuners) {
    tuner.finish(merged.finishing.found, merged.layersDone);
    while (!tuner.step(7).finished) { /* its share of the finishing round */ }
  }
  merged = tuners[0].merge(tuners.map((t) => t.part()));
  tuners.forEach((t) => t.close());
  assert.ok(merged.proposals.length > 0);
  assert.deepEqual(merged, await engine.tune(text, 'guard', options));
});

test('progress after each slice, and a stop between two', playingLevel('patrol'), async () => {
  const seen = [];
  const controller = new AbortController();
  const report = await engine.tune(levelText('patrol'), 'guard', {
    maxTries: 20000,
    signal: controller.signal,
    onProgress: (progress) => {
      seen.push(progress);
      if (seen.length === 3) controller.abort();
    },
  });
  assert.deepEqual(report, { error: 'the search was stopped' });
  assert.equal(seen.length, 3);
  assert.ok(seen[0].tried > 0 && seen[1].tried > seen[0].tried && seen[2].tried > seen[1].tried);
  assert.ok(seen.every((p) => p.planned >= 19000 && p.triesPerSecond > 0));
});

test('a run open during a search plays on as if there had been none', playingLevel('arena-corner'), async () => {
  const herd = levelText('arena-corner');
  const { run: alone } = engine.open(herd);
  const expected = [];
  for (let i = 0; i < 60; ++i) { alone.step(); expected.push(Array.from(alone.positions())); }
  alone.close();
  const { run } = engine.open(herd);
  for (let i = 0; i < 30; ++i) run.step();
  await engine.tune(herd, 0, { maxTries: 50 });
  const seen = expected.slice(0, 30);
  for (let i = 30; i < 60; ++i) { run.step(); seen.push(Array.from(run.positions())); }
  run.close();
  assert.deepEqual(seen.slice(30), expected.slice(30));
});

test('what a search refuses, in the loader\'s words', playingLevel('gap'), () => {
  const { limits, goalKinds } = engine.describe();
  assert.deepEqual(goalKinds, ['reach', 'avoid', 'stayIn', 'onGround', 'keepMoving', 'stayInLevel']);
  assert.equal(limits.maxTries, 100000000);
  assert.deepEqual([limits.defaultMaxSeconds, limits.maxSeconds, limits.seeds], [20, 3600, 16]);
  const cases = [
    [levelText('gap'), 'nobody', {}, 'level.json: no object is named or numbered "nobody"'],
    [levelText('gap'), 0, { maxTries: 0 }, 'options.maxTries: expected a whole number from 1 to 100000000, found 0'],
    [levelText('gap'), 0, { worker: 3, workers: 2 }, 'options.worker: expected a whole number from 0 to 1, found 3'],
    [levelText('gap').replace('"by": 300', '"by": 3000'), 0, {},
     'level.json: objects[0].goals[0].by: expected an integer from 0 to 400, found 3000'],
  ];
  const { scenery } = documentOf(levelText('gap'));
  for (const [text, object, options, message] of cases) {
    const { error } = engine.tuner(text, object, options);
    assert.ok(error && error.startsWith(message), `${error} should start with ${message}`);
    const { level } = engine.editableLevel(JSON.parse(text), scenery);
    const fromDocument = level.tuner(object, options).error;
    level.close();
    assert.ok(fromDocument && fromDocument.startsWith(message), `${fromDocument} should start with ${message}, as from the text`);
  }
  const wrongPart = [{ tried: 1, layersDone: 0, finished: false, met: [[1e9, '0']] }];
  assert.match(engine.mergeTuning(levelText('gap'), 0, {}, wrongPart).error, /not a (part|try) of this search/);
  const { tuner } = engine.tuner(levelText('gap'), 0, {});
  assert.match(tuner.merge(wrongPart).error, /not a (part|try) of this search/);
  tuner.close();
});

// A walker at half the frame rate with a box of its own, whose jump targets depend on both.
const jumperLevel = {
  frames: 100, timerCoef: 0.5, scenery: { art: ['........', '########'], cell: 16 },
  objects: [{ name: 'jumper', plugin: 'Vaulter', x: 8, y: 16, box: { width: 10, height: 20, hotX: 5, hotY: 19 },
              params: { holeJump: true, wallTurn: true } }],
};

function nativeJumpTargets(level, targets) {
  const file = path.join(scratch, 'jumper.json');
  const out = path.join(scratch, 'jumper.targets.json');
  fs.writeFileSync(file, JSON.stringify(level));
  const asked = Object.entries(targets).flatMap(([key, value]) => [`--${key}`, String(value)]);
  execFileSync(nativePlayground, [file, '--jump-target', 'jumper', ...asked, '--out', out], { stdio: 'pipe' });
  return JSON.parse(fs.readFileSync(out, 'utf8'));
}

test("jump targets: the command line's answer, each the figures of its settings in the level", uses('Vaulter'), () => {
  for (const targets of [{ gap: 48 }, { rise: 54, airtime: 120 }, { rise: 54, airtime: 5, gap: 40 }]) {
    const answer = engine.jumpTargets(JSON.stringify(jumperLevel), 0, targets);
    assert.equal(answer.error, undefined, answer.error);
    assert.deepEqual(answer, nativeJumpTargets(jumperLevel, targets), JSON.stringify(targets));
    assert.ok(answer.proposals.length > 0, JSON.stringify(targets));
    for (const proposal of answer.proposals) {
      const level = structuredClone(jumperLevel);
      Object.assign(level.objects[0].params, proposal.params);
      const lines = engine.objectFigures(JSON.stringify(level), 0).lines;
      const jump = lines.find((line) => line.startsWith('a jump rises'));
      assert.match(jump, new RegExp(`^a jump rises ${proposal.rise} px, covers \\d+ px and lasts ${proposal.airtime} frames`));
      if (targets.gap) assert.ok(lines.some((line) => line.includes(`a gap up to ${proposal.gap} px wide`)), lines.join('; '));
    }
  }
});

test('jump targets of the level the page edits are those of its file, as it is after an edit', uses('Vaulter'), () => {
  const { level } = engine.load(JSON.stringify(jumperLevel));
  const targets = { rise: 54, gap: 40 };
  assert.deepEqual(level.jumpTargets(0, targets), engine.jumpTargets(JSON.stringify(jumperLevel), 0, targets));
  const edited = structuredClone(jumperLevel);
  edited.objects[0].box = { width: 4, height: 8, hotX: 2, hotY: 7 };
  assert.deepEqual(level.setObject(0, edited.objects[0]), {});
  const answer = level.jumpTargets(0, targets);
  assert.deepEqual(answer, engine.jumpTargets(JSON.stringify(edited), 0, targets));
  assert.notDeepEqual(answer, engine.jumpTargets(JSON.stringify(jumperLevel), 0, targets), 'the box changes the gap it clears');
  assert.deepEqual(level.jumpTargets(1, targets), { error: 'object: no object 1' });
  level.close();
});

test('jump targets: what is wrong with a question, and a movement without a jump', uses('Vaulter', 'Wanderer'), () => {
  const text = JSON.stringify(jumperLevel);
  assert.deepEqual(engine.jumpTargets(text, 0, {}), { error: 'targets: give a rise, a gap or an airtime' });
  assert.deepEqual(engine.jumpTargets(text, 3, { gap: 40 }), { error: 'object: no object 3' });
  const mob = structuredClone(jumperLevel);
  mob.objects[0].plugin = 'Wanderer';
  mob.objects[0].params = {};
  assert.deepEqual(engine.jumpTargets(JSON.stringify(mob), 0, { gap: 40 }), { error: 'plugin: Wanderer does not jump' });
});
