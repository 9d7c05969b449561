// Time in the live page (the wasm build's playground.html) in headless Chromium, with real mouse and keyboard: a
// frame lasts timerCoef / 60 s, so the timing view's figures at 0.5, 1, 2 and the level's own coefficient are the
// frames and pixels counted when the level is played at each, in seconds at that rate; a figure that moves with the
// frame rate is marked by how much; and a clip is one video frame a level frame at the level's rate, with its
// duration in its header, however slowly the page draws.
import { before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { call, closePage, nativeFrames, nativeTrack, openPage, startBrowser, stopBrowser, testUsing } from "./browser_page.mjs";

// The movements its tests and levels use: without one of them in the build, they are skipped.
const test = testUsing("Vaulter", "Wanderer");

before(startBrowser);
after(stopBrowser);

// A walker facing right on a long floor 40 px down, and a mob that moves right and left with waits of 91 to 120.
const level = timerCoef => JSON.stringify({
  title: "Time", frames: 900, seed: 5, timerCoef,
  scenery: { art: [...Array(10).fill(".".repeat(150)), ...Array(4).fill("#".repeat(150))], cell: 4 },
  objects: [
    { name: "walker", plugin: "Vaulter", x: 20, y: 39, box: { width: 6, height: 12, hotX: 3, hotY: 11 },
      params: { initDirMask: ["right"], holeJump: true } },
    { name: "mob", plugin: "Wanderer", x: 300, y: 20, box: { width: 6, height: 6, hotX: 3, hotY: 3 },
      params: { moveSpeed: 8, moveTime: 90, waitTime: 120, waitRandom: 30, moveDir: ["right", "left"] } },
  ],
});

const atCoefficient = (text, timerCoef) => JSON.stringify({ ...JSON.parse(text), timerCoef });

// The timing view as drawn: its columns, and each row's cells by figure.
const timingView = page => page.evaluate(() => {
  const table = document.getElementById("timing");
  const columns = [...table.querySelectorAll("thead th[data-timer-coef]")]
    .map(th => ({ timerCoef: Number(th.dataset.timerCoef), own: th.classList.contains("own") }));
  const rows = Object.fromEntries([...table.querySelectorAll("tbody tr")].map(tr => [tr.dataset.key, [...tr.querySelectorAll("td")].map(td => ({
    text: td.firstChild?.textContent ?? "",
    detail: td.querySelector("small:not(.share)")?.textContent ?? null,
    share: td.querySelector(".share")?.textContent ?? null,
  }))]));
  return { columns, rows };
});

async function typeInto(page, selector, text) {
  await page.click(selector, { clickCount: 3 });
  await page.keyboard.type(String(text));
  await page.keyboard.press("Enter");
  await call(page, "settled");
}

const setTimerCoef = (page, value) => typeInto(page, "#level-fields input[aria-label='timer coefficient']", value);

// The mob's moving and waiting phases as the native playground plays the level, the first and the last run of
// frames left out (the level's ends may cut them): each moving phase's frames and the pixels it covers (from
// where the frame before left it), each waiting phase's frames.
function phases(text) {
  const runs = [];
  nativeFrames(text).forEach((frame, f, frames) => {
    const waiting = frame[1].m[0];
    if (runs.length && runs.at(-1).waiting === waiting) runs.at(-1).frames += 1;
    else runs.push({ waiting, frames: 1, from: f > 0 ? frames[f - 1][1].x : frame[1].x });
    runs.at(-1).covered = Math.abs(frame[1].x - runs.at(-1).from);
  });
  const whole = runs.slice(1, -1);
  return { moves: whole.filter(run => !run.waiting), waits: whole.filter(run => run.waiting).map(run => run.frames) };
}

// The mark the timing view gives a cell of `value` beside the level's own `own`: more than 5 % away, and for a
// duration also more than one frame of the coarser rate (the rounding to whole frames).
function markOf(value, own, frame = 0) {
  const share = (value - own) / own;
  if (Math.abs(value - own) <= Math.max(0.05 * own, frame) + 1e-9) return null;
  return `${share > 0 ? "+" : "−"}${Math.round(Math.abs(share) * 100)} %`;
}

const seconds = (frames, timerCoef) => `${(frames * timerCoef / 60).toFixed(2)} s`;

test("the timing view gives a mob's phases at 0.5, 1, 2 and the level's own coefficient as each plays them", async () => {
  const page = await openPage();
  assert.equal(await call(page, "setLevel", level(0.75)), null);
  await page.click('#object-list li:has-text("mob")');
  await call(page, "settled");
  // Moving phases of 90 timer units: as long and as far at every rate. Of 5: a few frames each, which rounding to
  // whole frames lengthens by up to a frame (not marked) and which at 2 take it a pixel further than at 0.75 (marked).
  for (const moveTime of [90, 5]) {
    if (moveTime !== 90) await typeInto(page, '#property-grid [data-property="moveTime"]', moveTime);
    const text = await call(page, "level");
    const { columns, rows } = await timingView(page);
    assert.deepEqual(columns, [0.5, 0.75, 1, 2].map(timerCoef => ({ timerCoef, own: timerCoef === 0.75 })));
    const counted = columns.map(({ timerCoef }) => phases(atCoefficient(text, timerCoef)));
    const pixels = rows.moveReach.map(cell => Number(/^(\d+) px$/.exec(cell.text)[1]));
    columns.forEach(({ timerCoef }, k) => {
      const { moves, waits } = counted[k];
      const what = `moveTime ${moveTime} at ${timerCoef}`;
      assert.ok(moves.length >= 1 && waits.length >= 1, what);
      const { frames } = moves[0];
      assert.ok(moves.every(run => run.frames === frames), `${what}: ${JSON.stringify(moves)}`);
      const frame = Math.max(timerCoef, 0.75) / 60;
      assert.deepEqual(rows.moveTime[k], { text: seconds(frames, timerCoef), detail: `${frames} frames`,
                                           share: markOf(frames * timerCoef / 60, counted[1].moves[0].frames * 0.75 / 60, frame) }, what);
      // A phase from a standing start; in the level the pixels left over from one phase carry into the next.
      const covered = moves.map(run => run.covered);
      assert.ok(pixels[k] >= Math.min(...covered) && pixels[k] <= Math.max(...covered), `${what}: ${pixels[k]} px against ${covered}`);
      assert.equal(rows.moveReach[k].share, markOf(pixels[k], pixels[1]), what);
      const [shortest, longest] = ["shortestWait", "longestWait"].map(key => Number(/^(\d+) frames$/.exec(rows[key][k].detail)[1]));
      assert.ok(waits.every(frames => frames >= shortest && frames <= longest), `${what}: waits ${waits} against ${shortest} to ${longest}`);
      assert.equal(rows.longestWait[k].text, seconds(longest, timerCoef), what);
      assert.equal(rows.moveTime[k].share, null, `${what}: a phase lasts as long, to within a frame`);
    });
    if (moveTime === 5) assert.deepEqual(rows.moveReach.map(cell => cell.share), [null, null, null, "+20 %"]);
  }
  // The level's own column follows its coefficient; a frame-based level runs as at 1.
  await setTimerCoef(page, 2);
  assert.deepEqual((await timingView(page)).columns, [0.5, 1, 2].map(timerCoef => ({ timerCoef, own: timerCoef === 2 })));
  await page.click("#level-fields input[aria-label='timer coefficient']", { clickCount: 3 });
  await page.keyboard.press("Backspace");
  await page.keyboard.press("Enter");
  await call(page, "settled");
  assert.equal(JSON.parse(await call(page, "level")).timerCoef, undefined);
  assert.deepEqual((await timingView(page)).columns, [0.5, 1, 2].map(timerCoef => ({ timerCoef, own: timerCoef === 1 })));
  await closePage(page);
});

test("a walker's figures that move with the frame rate are marked by how far, and its seconds follow the rate", async () => {
  const page = await openPage();
  assert.equal(await call(page, "setLevel", level(1)), null);
  await page.click('#object-list li:has-text("walker")');
  await call(page, "settled");
  const { columns, rows } = await timingView(page);
  const own = columns.findIndex(column => column.own);
  assert.equal(columns[own].timerCoef, 1);
  const text = await call(page, "level");
  columns.forEach(({ timerCoef }, k) => {
    // Its speed: the pixels it covers over counted frames, at this rate.
    const track = nativeTrack(atCoefficient(text, timerCoef), 0);
    const perSecond = (track[200].x - track[100].x) / (100 * timerCoef / 60);
    assert.equal(rows.walk[k].text, `${Math.round(perSecond * 10) / 10} px/s`, `at ${timerCoef}`);
    const jumpFrames = Number(/^(\d+) frames$/.exec(rows.jumpTime[k].detail)[1]);
    assert.equal(rows.jumpTime[k].text, seconds(jumpFrames, timerCoef), `at ${timerCoef}`);
    for (const key of ["jumpHeight", "jumpDistance", "gap"]) {
      const [pixels, ownPixels] = [rows[key][k], rows[key][own]].map(cell => Number(/^(\d+) px$/.exec(cell.text)[1]));
      const share = (pixels - ownPixels) / ownPixels;
      const expected = Math.abs(share) > 0.05 ? `${share > 0 ? "+" : "−"}${Math.round(Math.abs(share) * 100)} %` : null;
      assert.equal(rows[key][k].share, expected, `${key} at ${timerCoef}: ${pixels} px against ${ownPixels} px`);
    }
  });
  // This walker's jump does change with the rate (its sub-pixel steps are cut off each frame), and the view says so.
  assert.ok(columns.some((_, k) => rows.jumpDistance[k].share !== null), JSON.stringify(rows.jumpDistance));

  // Elsewhere in the page a second is coefficient / 60 s a frame too.
  await setTimerCoef(page, 0.5);
  await call(page, "seek", 120);
  assert.match(await page.textContent("#frame-label"), /^frame 120 \/ 900 \(1\.00 s\)/);
  assert.equal(await page.textContent('#state tr[data-field="speed"] td:last-child'), "8 (0.5 px a frame, 60 px/s)");
  const { show } = await call(page, "figures");
  assert.equal(show.plot.time, `${show.plot.frames} frames (${seconds(show.plot.frames, 0.5)})`);
  await closePage(page);
});

// ffprobe's count of the frames in a video file, its frame rate and the duration in its header.
function probe(file) {
  const { streams: [stream], format } = JSON.parse(execFileSync("ffprobe", [
    "-v", "error", "-count_frames", "-show_entries", "stream=nb_read_frames,r_frame_rate:format=duration", "-of", "json", file,
  ]).toString());
  return { frames: Number(stream.nb_read_frames), rate: stream.r_frame_rate, duration: Number(format.duration) };
}

test("a clip has one video frame a level frame at the level's rate, however slowly the page draws", async () => {
  const page = await openPage();
  assert.equal(await call(page, "setLevel", level(0.5)), null);
  // The page slowed down: the CPU four times slower, and a main thread kept busy 40 ms in every display frame, so
  // that it draws far fewer frames a second than the level runs at.
  const devtools = await page.context().newCDPSession(page);
  await devtools.send("Emulation.setCPUThrottlingRate", { rate: 4 });
  await page.evaluate(() => {
    const busy = () => { const until = performance.now() + 40; while (performance.now() < until); requestAnimationFrame(busy); };
    requestAnimationFrame(busy);
  });
  for (const [timerCoef, from, to, rate] of [[0.5, 30, 149, "120/1"], [2, 0, 44, "30/1"]]) {
    if (timerCoef !== 0.5) await setTimerCoef(page, timerCoef);
    await typeInto(page, "#clip-from", from);
    await typeInto(page, "#clip-to", to);
    const [download] = await Promise.all([page.waitForEvent("download"), page.click("#export-clip")]);
    const frames = to - from + 1;
    const clip = probe(await download.path());
    assert.deepEqual({ frames: clip.frames, rate: clip.rate }, { frames, rate }, `at ${timerCoef}`);
    assert.ok(Math.abs(clip.duration - frames * timerCoef / 60) < 0.001, `at ${timerCoef}: ${clip.duration} s for ${frames} frames`);
    assert.match(await call(page, "message"), new RegExp(`^Saved time-frames-${from}-${to}\\.webm \\(${frames} frames, ${seconds(frames, timerCoef).replace(".", "\\.")} at ${60 / timerCoef} frames a second`));
  }
  await devtools.send("Emulation.setCPUThrottlingRate", { rate: 1 });
  await closePage(page);
});

test("a clip whose frames would be too short for a video, or take no time, is refused and says why", async () => {
  const page = await openPage();
  assert.equal(await call(page, "setLevel", level(0)), null);
  await typeInto(page, "#clip-to", 20);
  await page.click("#export-clip");
  await page.waitForFunction(() => /could not be recorded/.test(window.playgroundTest.message()));
  assert.match(await call(page, "message"), /at a timer coefficient of 0 a frame takes no time/);
  await setTimerCoef(page, 0.01);
  await page.click("#export-clip");
  await page.waitForFunction(() => /0\.167 ms/.test(window.playgroundTest.message()));
  assert.match(await call(page, "message"), /a video's frames at least 1 ms/);
  await closePage(page);
});
