// The live page in headless Chromium for a browser test, and the native playground beside it: a page opened from
// the file system with its test interface, whose script errors and network requests fail the test; the native
// playground's frames and search reports, for what the page must agree with.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { test } from "node:test";
import { chromium } from "playwright-core";

const here = fileURLToPath(new URL(".", import.meta.url));
const root = join(here, "../..");
export const pagePath = process.env.PLAYGROUND_PAGE ?? join(root, "build/wasm/playground/page/playground.html");
const playground = process.env.PLAYGROUND ?? join(root, "build/native/playground/playground");
export const pageUrl = pathToFileURL(pagePath).href;

export const testLevel = name => readFileSync(join(here, "levels", name), "utf8");

// The movements of the build's list (cmake/movements.cmake), which the page links.
const listedMovements = /set\(MVX_MOVEMENTS ([^)]*)\)/.exec(readFileSync(join(root, "cmake/movements.cmake"), "utf8"))[1]
  .split(/\s+/).filter(Boolean);

// node:test's test() for a file whose tests and levels use these movements: each is skipped, saying why, in a
// build whose list lacks one of them.
export function testUsing(...movements) {
  const missing = movements.find(movement => !listedMovements.includes(movement));
  const options = { skip: missing ? `uses the ${missing}, which the build's list of movements does not hold` : false };
  return (name, body) => test(name, options, body);
}

let work = null, browser = null;

export async function startBrowser() {
  for (const [path, how] of [[pagePath, "cmake --workflow --preset wasm"], [playground, "cmake --workflow --preset native"]]) {
    if (!existsSync(path)) throw new Error(`${path} is missing: build it with ${how}`);
  }
  // Levels and reports for the native playground, under build/ as every test's files are.
  mkdirSync(join(root, "build"), { recursive: true });
  work = mkdtempSync(join(root, "build", "page-test-"));
  browser = await chromium.launch({ executablePath: "/usr/bin/chromium" });
}

export async function stopBrowser() {
  await browser?.close();
  if (work) rmSync(work, { recursive: true, force: true });
}

// A fresh page at `url`, ready for the test interface (there only when asked for before the page loads).
export async function openPage(url = pageUrl, width = 1366, height = 800) {
  const page = await browser.newPage({ viewport: { width, height } });
  await page.addInitScript(() => { window.playgroundTestWanted = true; });
  page.errors = [];
  page.on("pageerror", error => page.errors.push(error.message));
  page.fetched = [];
  page.on("request", request => { if (!/^(file|data|blob):/.test(request.url())) page.fetched.push(request.url()); });
  await page.goto(url);
  await page.waitForFunction(() => window.playgroundTest, null, { timeout: 20000 });
  return page;
}

export async function closePage(page) {
  assert.deepEqual(page.errors, [], "script errors in the page");
  assert.deepEqual(page.fetched, [], "the page fetched from the network");
  await page.close();
}

// window.playgroundTest[name](...args); a dotted name reaches into it ("tuning.search").
export const call = (page, name, ...args) => page.evaluate(([name, args]) => {
  const path = name.split(".");
  const owner = path.slice(0, -1).reduce((node, key) => node[key], window.playgroundTest);
  return owner[path[path.length - 1]](...args);
}, [name, args]);

export const levelOf = async page => JSON.parse(await call(page, "level"));

export async function dragOnMap(page, from, to, steps = 6) {
  const a = await call(page, "levelToClient", from.x, from.y), b = await call(page, "levelToClient", to.x, to.y);
  await page.mouse.move(a.x, a.y);
  await page.mouse.down();
  for (let i = 1; i <= steps; ++i) await page.mouse.move(a.x + (b.x - a.x) * i / steps, a.y + (b.y - a.y) * i / steps);
  await page.mouse.up();
}

// A path under the test run's own folder (under build/), for files a test makes.
export function workPath(name) {
  return join(work, name);
}

function levelFile(text) {
  const level = join(work, `level-${Math.random().toString(36).slice(2)}.json`);
  writeFileSync(level, text);
  return level;
}

// The native playground's frames for a level text: every object's {x, y, dir} a frame.
export function nativeFrames(text) {
  const level = levelFile(text);
  execFileSync(playground, [level, "--data", level + ".data"], { stdio: "pipe" });
  return JSON.parse(readFileSync(level + ".data", "utf8")).frames;
}

export function nativeTrack(text, object) {
  return nativeFrames(text).map(frame => {
    const { x, y, dir } = frame[object];
    return { x, y, dir };
  });
}

// The live page the native playground's --replay writes for a level text.
export function nativeReplay(text) {
  const level = levelFile(text);
  execFileSync(playground, [level, "--replay", level + ".html"], { stdio: "pipe" });
  return level + ".html";
}

// The native playground's report of a search for `object`'s settings (playground --tune --out).
export function nativeTuning(text, object, maxTries) {
  const level = levelFile(text);
  const extra = maxTries === undefined ? [] : ["--max-tries", String(maxTries)];
  execFileSync(playground, [level, "--tune", String(object), "--out", level + ".tuning", ...extra], { stdio: "pipe" });
  return JSON.parse(readFileSync(level + ".tuning", "utf8"));
}

// What the native playground prints for `object` of a level text with --settings.
export function nativeSettings(text, object) {
  return execFileSync(playground, [levelFile(text), "--settings", String(object)], { encoding: "utf8" });
}

// The native playground's jump targets for `object` of a level text (playground --jump-target --out).
export function nativeJumpTargets(text, object, targets) {
  const level = levelFile(text);
  const asked = Object.entries(targets).flatMap(([key, value]) => [`--${key}`, String(value)]);
  execFileSync(playground, [level, "--jump-target", String(object), ...asked, "--out", level + ".jumps"], { stdio: "pipe" });
  return JSON.parse(readFileSync(level + ".jumps", "utf8"));
}

// The longest main-thread task Chromium reports (it reports those over 50 ms; 0 when there were none) that began
// after a task the page is made to run first, which proves the observer is listening (a task of the page's own
// from before, reported late, is not counted, nor taken for that one), while `work` runs and the page then
// settles; and how many seconds that took.
export async function longestTasks(page, work) {
  await page.evaluate(() => new Promise(resolve => {
    window.longTasks = [];
    window.longTaskObserver = new PerformanceObserver(list => window.longTasks.push(...list.getEntries().map(entry => ({ start: entry.startTime, duration: entry.duration }))));
    window.longTaskObserver.observe({ type: "longtask" });
    setTimeout(() => {
      const start = performance.now();
      while (performance.now() - start < 70);
      window.probeTask = { start, end: performance.now() };
      setTimeout(resolve, 50);
    }, 0);
  }));
  await page.waitForFunction(() => window.longTasks.some(task => task.start + task.duration >= window.probeTask.end - 1));
  const started = Date.now();
  await work();
  await call(page, "settled");
  const seconds = (Date.now() - started) / 1000;
  const longest = await page.evaluate(() => {
    window.longTaskObserver.disconnect();
    return Math.max(0, ...window.longTasks.filter(task => task.start >= window.probeTask.end).map(task => task.duration));
  });
  return { longest, seconds };
}

export async function longestTask(page, work) {
  return (await longestTasks(page, work)).longest;
}
