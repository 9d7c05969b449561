// The replay page in a real browser: headless Chromium from PATH, driven by playwright-core. Plays a small level
// with the native playground, then steps, scrubs and plays the page and checks what it draws and shows.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { delimiter, join } from "node:path";
import { tmpdir } from "node:os";
import { fileURLToPath, pathToFileURL } from "node:url";
import { chromium } from "playwright-core";

const here = fileURLToPath(new URL(".", import.meta.url));
const playground = process.env.PLAYGROUND ?? join(here, "../../build/native/playground/playground");
const level = join(here, "levels/browser.json");

function onPath(name) {
  for (const dir of (process.env.PATH ?? "").split(delimiter)) {
    if (dir && existsSync(join(dir, name))) return join(dir, name);
  }
  throw new Error(`no ${name} on PATH`);
}

function hex(colour) {
  return [1, 3, 5].map(i => parseInt(colour.slice(i, i + 2), 16));
}

function callText(call) {
  const args = call.s === "DirFromMask"
    ? call.a.map(mask => "0x" + (mask >>> 0).toString(16).toUpperCase().padStart(8, "0")) : call.a;
  return `${call.s}(${args.join(", ")})` + ("r" in call ? ` -> ${call.r}` : "") + (call.o ? ` (${call.o[0]}, ${call.o[1]})` : "");
}

let work, data, browser, page;

before(async () => {
  work = mkdtempSync(join(tmpdir(), "replay-test-"));
  execFileSync(playground, [level, "--replay", join(work, "replay.html"), "--data", join(work, "data.json")]);
  data = JSON.parse(readFileSync(join(work, "data.json"), "utf8"));
  browser = await chromium.launch({
    executablePath: onPath("chromium"),
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync"],
  });
  page = await browser.newPage();
  const errors = [];
  page.on("pageerror", error => errors.push(error));
  await page.goto(pathToFileURL(join(work, "replay.html")).href);
  assert.deepEqual(errors, []);
});

after(async () => {
  await browser?.close();
  if (work) rmSync(work, { recursive: true, force: true });
});

const frameLabel = () => page.textContent("#frame-label");
const field = name => page.textContent(`#state tr[data-field="${name}"] td:nth-child(2)`);
const calls = () => page.$$eval("#calls li", items => items.map(item => item.textContent));
// The canvas pixel at the middle of a level pixel, as [r, g, b].
const pixel = (x, y) => page.evaluate(([x, y]) => {
  const canvas = document.getElementById("map");
  const scale = canvas.width / replay.width;
  return Array.from(canvas.getContext("2d").getImageData((x + 0.5) * scale, (y + 0.5) * scale, 1, 1).data.slice(0, 3));
}, [x, y]);

async function expectFrameShown(frame, object) {
  const at = data.frames[frame][object];
  assert.equal(await frameLabel(), `frame ${frame} / ${data.frames.length - 1}`);
  assert.equal(await field("object"), data.objects[object].name);
  for (const name of ["x", "y", "dir", "speed", "anim"]) assert.equal(await field(name), String(at[name]), name);
  for (const [i, name] of data.objects[object].state.entries()) assert.equal(await field(name), String(at.m[i]), name);
  assert.deepEqual(await calls(), at.c.map(callText));
}

test("opens at frame 0 with the first object's state and the scenery drawn", async () => {
  assert.equal(await page.textContent("#title"), "A crawler meets a wall");
  await expectFrameShown(0, 0);
  assert.equal(await field("attached"), "0");
  assert.deepEqual(await pixel(20, 3), [0x4a, 0x4e, 0x5a]);
  assert.deepEqual(await pixel(10, 2), [0xf4, 0xf1, 0xe8]);
});

test("stepping shows each frame and draws its host queries", async () => {
  let sawApproach = false;
  for (let frame = 1; frame <= 16; ++frame) {
    await page.click("#step-forward");
    await expectFrameShown(frame, 0);
    // The colour each query point should have: the last one drawn on a pixel wins.
    const expected = new Map();
    for (const call of data.frames[frame][0].c) {
      if (call.s === "TestPosition") expected.set(`${call.a[0]},${call.a[1]}`, call.r ? "#1a9850" : "#d73027");
      if (call.s === "Approach" && call.r) {
        expected.set(`${call.o[0]},${call.o[1]}`, "#2b59c3");
        sawApproach = true;
      }
    }
    assert.ok(expected.size > 0, `frame ${frame} has host queries`);
    for (const [point, colour] of expected) {
      const [x, y] = point.split(",").map(Number);
      assert.deepEqual(await pixel(x, y), hex(colour), `frame ${frame}, query point ${point}`);
    }
  }
  assert.ok(sawApproach, "the crawler's wall turn asked Approach");
  assert.equal(await field("attached"), String(data.frames[16][0].m[0]));
  await page.click("#step-back");
  await expectFrameShown(15, 0);
});

test("the object's box is drawn where the frame puts it", async () => {
  const at = data.frames[15][0];
  const [r, g, b] = await pixel(at.x + 1, at.y + 1);
  // The crawler's colour, 80% over the background.
  assert.ok(Math.abs(r - (0.8 * 0xd9 + 0.2 * 0xf4)) < 3 && Math.abs(g - (0.8 * 0x48 + 0.2 * 0xf1)) < 3 &&
            Math.abs(b - (0.8 * 0x2b + 0.2 * 0xe8)) < 3, `box colour ${[r, g, b]}`);
});

test("scrubbing and choosing another object show that frame and object", async () => {
  const last = data.frames.length - 1;
  await page.$eval("#scrub", (slider, last) => {
    slider.value = last;
    slider.dispatchEvent(new Event("input"));
  }, last);
  await expectFrameShown(last, 0);
  await page.selectOption("#object", "1");
  await expectFrameShown(last, 1);
  assert.equal(await field("plug-in"), "Wanderer");
});

test("play runs the frames on from the start and pause stops them", async () => {
  await page.click("#play");  // at the last frame, play starts again from frame 0
  await page.waitForFunction(() => /^frame ([1-9]\d*) /.test(document.getElementById("frame-label").textContent));
  await page.click("#play");
  const paused = await frameLabel();
  await page.waitForTimeout(300);
  assert.equal(await frameLabel(), paused);
});
