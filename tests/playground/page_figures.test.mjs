// The inspector's figures and the map's figure drawing in the live page (the wasm build's playground.html) in
// headless Chromium: figures that follow the level's timer coefficient as stepping shows it, a wrapped stored value
// explained, the drawn jump landing where the object lands when played, the look-ahead markers at the take-off
// point, the jump's plot following JumpPower, a crawler's lap and a mob's reach.
import { before, after } from "node:test";
import assert from "node:assert/strict";
import {
  call, closePage, levelOf, nativeFrames, nativeTrack, openPage, startBrowser, stopBrowser, testUsing,
} from "./browser_page.mjs";

// The movements its tests and levels use: without one of them in the build, they are skipped.
const test = testUsing("Vaulter", "Wallhugger", "Wanderer");

before(startBrowser);
after(stopBrowser);

// A floor 40 px down with a pit of `gap` px from x = 160, a walker facing right and jumping at holes.
function pitLevel(params = {}, gap = 40, extra = {}) {
  const row = "#".repeat(40) + ".".repeat(gap / 4) + "#".repeat(60 - gap / 4);
  return JSON.stringify({
    frames: 400, ...extra,
    scenery: { art: [...Array(10).fill(".".repeat(100)), ...Array(6).fill(row)], cell: 4 },
    objects: [{ name: "walker", plugin: "Vaulter", x: 20, y: 39, box: { width: 6, height: 12, hotX: 3, hotY: 11 },
                params: { initDirMask: ["right"], holeJump: true, ...params } }],
  });
}

const mobLevel = JSON.stringify({
  frames: 900, seed: 5, scenery: { art: [".".repeat(60)], cell: 8 },
  objects: [{ name: "mob", plugin: "Wanderer", x: 240, y: 4, box: { width: 6, height: 6, hotX: 3, hotY: 3 },
              params: { moveSpeed: 8, moveTime: 90, waitTime: 120, waitRandom: 30, moveDir: ["right", "left"] } }],
});

const crawlerLevel = JSON.stringify({
  frames: 300, scenery: { art: ["..........", "...####...", "...####...", ".........."], cell: 8 },
  objects: [{ name: "crawler", plugin: "Wallhugger", x: 24, y: 2, box: { width: 6, height: 6 },
              params: { rotateDir: "right", initDirMask: ["down"] } }],
});

async function typeInto(page, selector, text) {
  await page.click(selector, { clickCount: 3 });
  await page.keyboard.type(text);
  await page.keyboard.press("Enter");
}

const setTimerCoef = (page, value) => typeInto(page, "#level-fields input[aria-label='timer coefficient']", String(value));
const setProperty = (page, key, value) => typeInto(page, `#property-grid [data-property="${key}"]`, String(value));
const lineWith = (lines, start) => lines.find(line => line.startsWith(start));
const framesIn = (line, words) => Number(new RegExp(`${words} (\\d+) frames`).exec(line)?.[1]);

// The lengths of the runs of frames in which `waiting` is 1 and 0, from the native playground's --data frames,
// leaving out the first and the last, which the level's ends may cut.
function phaseRuns(frames) {
  const runs = [];
  for (const frame of frames) {
    const waiting = frame[0].m[0];
    if (runs.length && runs[runs.length - 1].waiting === waiting) runs[runs.length - 1].frames += 1;
    else runs.push({ waiting, frames: 1 });
  }
  return runs.slice(1, -1);
}

// The pixels the mob covers in its first whole moving phase, from the frame before it to its last.
function phaseCovered(frames) {
  let f = 1;
  while (frames[f][0].m[0] === 0) ++f;
  while (frames[f][0].m[0] === 1) ++f;
  const start = f - 1;
  while (frames[f][0].m[0] === 0) ++f;
  return frames[f - 1][0].x - frames[start][0].x;
}

test("a mob's figures follow the timer coefficient as stepping shows it", async () => {
  const page = await openPage();
  assert.equal(await call(page, "setLevel", mobLevel), null);
  for (const coef of [0.5, 1, 2]) {
    await setTimerCoef(page, coef);
    const level = await call(page, "level");
    assert.equal(JSON.parse(level).timerCoef, coef);
    const { lines } = await call(page, "figures");
    const played = nativeFrames(level);
    const runs = phaseRuns(played);
    const moves = runs.filter(run => run.waiting === 0).map(run => run.frames);
    const waits = runs.filter(run => run.waiting === 1).map(run => run.frames);
    assert.ok(moves.length >= 1 && waits.length >= 1, `coef ${coef}: phases seen ${JSON.stringify(runs)}`);
    const moveLine = lineWith(lines, "a moving phase lasts");
    assert.ok(moves.every(frames => frames === framesIn(moveLine, "lasts")), `coef ${coef}: ${moveLine} against ${moves}`);
    const waitLine = lineWith(lines, "a waiting phase lasts");
    const [, shortest, longest] = /lasts (\d+) frames .* to (\d+) frames/.exec(waitLine).map(Number);
    assert.ok(waits.every(frames => frames >= shortest && frames <= longest), `coef ${coef}: ${waitLine} against ${waits}`);
    assert.equal(shortest, Math.ceil(91 / coef));
    assert.equal(longest, Math.ceil(120 / coef));
    // A frame lasts coef / 60 s: the seconds and px/s shown are the frames and pixels counted in the run, at that rate.
    const second = coef / 60;
    assert.match(moveLine, new RegExp(`lasts ${moves[0]} frames \\(${(moves[0] * second).toFixed(2)} s\\)`));
    assert.match(waitLine, new RegExp(`lasts ${shortest} frames \\(${(shortest * second).toFixed(2)} s\\) to ${longest} frames \\(${(longest * second).toFixed(2)} s\\)`));
    const covered = Math.abs(phaseCovered(played));
    const speed = Number(/moves ([\d.]+) px\/s/.exec(lineWith(lines, "moves "))[1]);
    assert.equal(speed, Math.round(covered / (moves[0] * second) * 10) / 10);
    assert.ok(lines.some(line => line.includes(`timer coefficient, ${coef} (${60 / coef} frames a second)`)), lines.join("\n"));
  }
  await closePage(page);
});

test("a walker's speed and jump follow the timer coefficient, as the frames played show", async () => {
  const page = await openPage();
  assert.equal(await call(page, "setLevel", pitLevel({}, 40, { timerCoef: 1 })), null);
  const atNormalRate = (await call(page, "figures")).lines;
  await setTimerCoef(page, 2);
  const { lines, show } = await call(page, "figures");
  const track = nativeTrack(await call(page, "level"), 0);
  // Twice the pixels a frame in frames that last twice as long: the same pixels a second.
  assert.match(lineWith(lines, "walks "), /^walks 60 px\/s \(2 px a frame\)/);
  assert.equal(track[30].x - track[20].x, 20, "2 px a frame played");
  assert.notEqual(lineWith(lines, "a jump rises"), lineWith(atNormalRate, "a jump rises"));
  assert.match(lineWith(atNormalRate, "walks "), /^walks 60 px\/s/);
  // The drawn jump is the one the level plays at this coefficient.
  const takeOff = show.marks.find(mark => mark.name === "takeOff");
  assert.deepEqual({ x: takeOff.x, y: takeOff.y }, { x: track[show.from].x, y: track[show.from].y });
  await closePage(page);
});

test("a wrapped stored gravity is explained, not shown as a huge pull", async () => {
  const page = await openPage();
  assert.equal(await call(page, "setLevel", pitLevel({ gravity: -20 })), null);
  const { lines } = await call(page, "figures");
  const note = lines.find(line => line.startsWith("Gravity -20 stored"));
  assert.ok(note, lines.join("\n"));
  assert.match(note, /reads it as 4294967276 hundredths, 42949672\.76 px a frame gained each frame/);
  assert.ok(!lines.some(line => /grows by/.test(line)));
  await closePage(page);
});

test("the drawn jump lands where the walker lands when played, and says how wide a gap it clears", async () => {
  const page = await openPage();
  assert.equal(await call(page, "setLevel", pitLevel({ jumpPower: 40 })), null);
  const { show, lines } = await call(page, "figures");
  const landing = show.marks.find(mark => mark.name === "landing");
  assert.ok(landing && show.to !== null, JSON.stringify(show.marks));
  const track = await call(page, "track", 0);
  assert.deepEqual({ x: track[show.to].x, y: track[show.to].y }, { x: landing.x, y: landing.y });
  assert.deepEqual(track, nativeTrack(await call(page, "level"), 0));
  // Played frame by frame, it is on the ground at that frame for the first time since it took off.
  await call(page, "seek", show.to - 1);
  await page.keyboard.press("ArrowRight");
  assert.equal(await call(page, "frame"), show.to);
  const state = (await call(page, "objectState", 0)).state.find(field => field.name === "state").text;
  assert.equal(state, "on the ground");
  const vSpeed = await page.textContent('#state tr[data-field="vSpeed"]');
  assert.doesNotMatch(vSpeed, /^vSpeed(falling|rising)/, "the state table does not contradict 'on the ground'");
  // The default jump falls short of the 40 px pit; this one clears it, and the figures say so.
  const widest = Number(/gets over a gap up to (\d+) px/.exec(lineWith(lines, "gets over"))[1]);
  assert.ok(widest >= 40, lineWith(lines, "gets over"));
  assert.equal(await call(page, "setLevel", pitLevel()), null);
  const short = await call(page, "figures");
  const shortWidest = Number(/gets over a gap up to (\d+) px/.exec(lineWith(short.lines, "gets over"))[1]);
  assert.ok(shortWidest < 40, lineWith(short.lines, "gets over"));
  const fell = await call(page, "track", 0);
  assert.ok(fell[fell.length - 1].y > 60, "the default walker falls into the pit, as its widest gap says");
  await closePage(page);
});

test("the look-ahead markers sit HoleDistance and WallDistance ahead of the take-off point, and follow them", async () => {
  const page = await openPage();
  assert.equal(await call(page, "setLevel", pitLevel()), null);
  for (const hole of [32, 20]) {
    await setProperty(page, "holeDistance", hole);
    await setProperty(page, "wallDistance", hole + 8);
    const { show } = await call(page, "figures");
    const mark = name => show.marks.find(m => m.name === name);
    assert.equal(mark("holeAhead").x, mark("takeOff").x + hole);
    assert.equal(mark("wallAhead").x, mark("takeOff").x + hole + 8);
    assert.match(mark("holeAhead").label, new RegExp(` ${hole} px$`));
    const track = await call(page, "track", 0);
    assert.equal(track[show.from].x, mark("takeOff").x, "the take-off point is where the level's run takes off");
    // The walker takes off when its hole probe, its box hole px ahead, is over the pit that begins at x = 160.
    assert.ok(mark("holeAhead").x >= 160 && mark("holeAhead").x < 168, JSON.stringify(mark("holeAhead")));
  }
  await closePage(page);
});

test("the jump's plot of height and vertical speed changes with JumpPower", async () => {
  const page = await openPage();
  assert.equal(await call(page, "setLevel", pitLevel()), null);
  const before = await call(page, "figures");
  assert.ok(before.plot, "the plot is shown");
  assert.deepEqual(before.show.plot.series.map(series => series.name), ["height", "vertical speed"]);
  await setProperty(page, "jumpPower", 50);
  const after = await call(page, "figures");
  assert.notEqual(after.plot, before.plot);
  assert.ok(Math.max(...after.show.plot.series[0].values) > Math.max(...before.show.plot.series[0].values));
  const upward = after.show.plot.series[1].values;
  assert.equal(upward[0], 0, "on the ground before it takes off");
  assert.equal(upward[1], 5, "JumpPower 50: 5 px a frame up as it takes off");
  assert.ok(Math.abs(upward[2] - 4.88) < 1e-9, "less a frame's gravity of 12 hundredths");
  await closePage(page);
});

test("a crawler's lap is the way it comes back to where it first touched, and a mob's reach one moving phase", async () => {
  const page = await openPage();
  assert.equal(await call(page, "setLevel", crawlerLevel), null);
  const { show, lines } = await call(page, "figures");
  const start = show.marks.find(mark => mark.name === "lapStart");
  const lapFrames = Number(/lap: (\d+) frames/.exec(start.label)[1]);
  assert.ok(show.paths[0].closed && lapFrames > 0, JSON.stringify(show.marks));
  const track = nativeTrack(crawlerLevel, 0);
  const first = start.frame;
  assert.deepEqual({ x: track[first].x, y: track[first].y }, { x: start.x, y: start.y });
  assert.deepEqual(track[first + lapFrames], track[first], "one lap later it is where it started, facing the same way");
  assert.ok(lineWith(lines, "a lap of the outline").includes(`${lapFrames} frames (${(lapFrames / 60).toFixed(2)} s)`));

  assert.equal(await call(page, "setLevel", mobLevel), null);
  const mob = await call(page, "figures");
  assert.equal(mob.show.relative, true);
  assert.equal(mob.show.circles[0].radius, 90, "90 frames at 1 px a frame");
  assert.deepEqual(mob.show.marks.map(mark => [mark.x, mark.y]), [[90, 0], [-90, 0]]);
  await closePage(page);
});
