// node tools/benchmark-page.mjs PAGE NATIVE_PLAYGROUND [--smoke] [frames] [scenery] [edits]: milliseconds per frame
// of the live page's engine in headless Chromium, in a Web Worker as the page runs it, against the native
// playground, for 100, 1,000, 10,000 and 100,000 objects of each movement on a 1024 x 768 map; then, in a worker
// too, a 4096 x 4096 picture loaded as scenery and a cell painted on it; then the page itself opening a 24.8 MB level
// and a 4096 x 4096 picture and answering each kind of edit on it (tools/benchmark-page-edits.mjs). The sections
// named, or all. --smoke, as the test command runs it, times the smallest count over a few frames and only opens
// the largest level and plays a frame of it, and loads the picture once; its figures mean nothing.
// The movements are those linked into the page, which the build takes from its list; each one's objects are
// described in its folder, in benchmark/page_object.json: "box", "params" and "events" as in a level, and "above",
// how far above a platform's top its hot spot starts. Run through tools/benchmark-page.sh, which builds both
// first. Prints Markdown tables.
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { tmpdir } from "node:os";
import { pathToFileURL, fileURLToPath } from "node:url";
import { editAndLoadFigures } from "./benchmark-page-edits.mjs";

const root = fileURLToPath(new URL("..", import.meta.url));
const { chromium } = await import(pathToFileURL(join(root, "tests/playground/node_modules/playwright-core/index.mjs")).href);
const SECTIONS = ["frames", "scenery", "edits"];
const [pagePath, playground, ...given] = process.argv.slice(2);
const smoke = given.includes("--smoke");
const named = given.filter(word => word !== "--smoke");
if (!playground || named.some(name => !SECTIONS.includes(name))) {
  console.error(`usage: node tools/benchmark-page.mjs PAGE NATIVE_PLAYGROUND [--smoke] [${SECTIONS.join("] [")}]`);
  process.exit(2);
}
const sections = named.length ? named : SECTIONS;
const counts = [100, 1000, 10000, 100000];
const timedCounts = smoke ? counts.slice(0, 1) : counts;
const largest = counts[counts.length - 1];
const cell = 8, columns = 128, rows = 96;
const platformRows = Array.from({ length: 11 }, (_, p) => 8 + p * 8);

// Platforms with a gap and a low wall each, inside a walled box: ground to walk, edges to crawl round, walls to
// bounce off.
function sceneryArt() {
  const grid = Array.from({ length: rows }, (_, y) =>
    Array.from({ length: columns }, (_, x) => (x === 0 || y === 0 || x === columns - 1 || y === rows - 1 ? "#" : ".")));
  platformRows.forEach((row, p) => {
    const gap = 12 + (p * 23) % 90, wall = 8 + (50 + p * 13) % 110;
    for (let x = 2; x < columns - 2; ++x) if (x < gap || x >= gap + 4) grid[row][x] = "#";
    for (let y = row - 3; y < row; ++y) grid[y][wall] = "#";
  });
  return grid.map(line => line.join(""));
}

function wallColumn(p) {
  return 8 + (50 + p * 13) % 110;
}

// The benchmark's object of each movement, from its folder.
const objectOf = new Map();
function pageObject(plugin) {
  if (!objectOf.has(plugin)) {
    const file = join(root, plugin.toLowerCase(), "benchmark", "page_object.json");
    if (!existsSync(file)) throw new Error(`${plugin} lacks its objects for the page's benchmark: ${file}`);
    objectOf.set(plugin, JSON.parse(readFileSync(file, "utf8")));
  }
  return objectOf.get(plugin);
}

function benchObject(plugin, k, offset) {
  const p = (k + offset) % platformRows.length;
  const top = platformRows[p] * cell;
  let x = 24 + ((k + offset) * 53) % 960;
  if (Math.abs(x - wallColumn(p) * cell) < 12) x += 24;
  const { above, box, params, events } = pageObject(plugin);
  return { name: `${plugin.toLowerCase()} ${k}`, plugin, x, y: top - above, box, params, ...(events && { events }) };
}

function benchObjects(plugin, count, offset = 0) {
  return Array.from({ length: count }, (_, k) => benchObject(plugin, k, offset));
}

function benchLevel(plugin, count, frames, offset = 0) {
  return JSON.stringify({
    title: `${count} ${plugin}s`, frames, seed: 7, scenery: { cell, art: sceneryArt() },
    objects: benchObjects(plugin, count, offset),
  });
}

// The page's engine, where the page runs it: in a Web Worker made from the engine's source the page carries. One
// run of all the objects, each frame played and its positions taken, as the page's worker does. The objects are
// given apart from the level's text, which could hold the values of no more than about 15,000 of them.
const workerBenchmark = `
self.onmessage = async ({ data: [text, objects, least, warmMs, timedMs] }) => {
  const engine = await PlaygroundEngine.create();
  const opened = engine.open(text, { objects, maxObjects: objects.length });
  if (opened.error) { self.postMessage({ error: opened.error }); return; }
  const run = opened.run;
  // Warmed up long enough for the engine to reach its optimised tier; at most 15,000 of the level's 20,000 frames
  // are played in all.
  const warm = performance.now();
  for (let f = 0; f < least || (performance.now() - warm < warmMs && f < 5000); ++f) { run.step(); run.positions(); }
  let frames = 0;
  const start = performance.now();
  while (frames < least || (performance.now() - start < timedMs && frames < 10000)) {
    if (!run.step()) break;
    run.positions();
    ++frames;
  }
  const ms = (performance.now() - start) / frames;
  run.close();
  self.postMessage({ ms });
};`;

// Runs `benchmark`, a worker's onmessage handler, with `message` in a worker made from the engine's source.
async function inWorker(page, benchmark, message) {
  return page.evaluate(([benchmark, message]) => new Promise((resolve, reject) => {
    const source = document.getElementById("engine-source").textContent + "\n" + benchmark;
    const worker = new Worker(URL.createObjectURL(new Blob([source], { type: "text/javascript" })));
    worker.onmessage = ({ data }) => { worker.terminate(); data.error ? reject(new Error(data.error)) : resolve(data); };
    worker.onerror = event => reject(new Error(event.message));
    worker.postMessage(message);
  }), [benchmark, message]);
}

// At least `least` frames warm and `least` timed, and more for up to warmMs and timedMs.
async function browserMsPerFrame(page, plugin, count, { least = 20, warmMs = 500, timedMs = 1500 } = {}) {
  const message = [benchLevel(plugin, 1, 20000), benchObjects(plugin, count), least, warmMs, timedMs];
  return (await inWorker(page, workerBenchmark, message)).ms;
}

// A 4096 x 4096 picture of solid blocks on a transparent ground, as a PNG the browser makes; then, timed, what the
// page's worker does to load it (decode, the solid bytes from alpha, a run opened on them) and to paint a 16 x 16
// cell on it (the run edited in place and back at frame 0), each the median of five. The movement is the first
// linked one.
const sceneryBenchmark = `
self.onmessage = async ({ data: [plugin, attempts] }) => {
  const engine = await PlaygroundEngine.create();
  const side = 4096;
  const canvas = new OffscreenCanvas(side, side);
  const context = canvas.getContext("2d");
  context.fillStyle = "#000";
  for (let i = 0; i < 2000; ++i) context.fillRect((i * 7919) % side, (i * 104729) % side, 16 + i % 200, 8 + i % 40);
  const png = await canvas.convertToBlob({ type: "image/png" });
  const level = JSON.stringify({
    frames: 600, scenery: { art: ["."] },
    objects: Array.from({ length: 64 }, (_, k) => ({ plugin, x: 64 * k, y: 100 + 60 * k,
                                                      box: { width: 6, height: 12, hotX: 3, hotY: 11 } })),
  });
  const median = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];
  const loads = [], paints = [];
  for (let attempt = 0; attempt < attempts; ++attempt) {
    const start = performance.now();
    const bitmap = await createImageBitmap(png);
    const decoded = new OffscreenCanvas(side, side).getContext("2d", { willReadFrequently: true });
    decoded.drawImage(bitmap, 0, 0);
    // Solid where alpha is 128 or more: the top bit of each pixel's little-endian word.
    const pixels = new Uint32Array(decoded.getImageData(0, 0, side, side).data.buffer);
    const solid = new Uint8Array(side * side);
    for (let p = 0; p < solid.length; ++p) solid[p] = pixels[p] >>> 31;
    const opened = engine.open(level, { scenery: { width: side, height: side, solid } });
    if (opened.error) { self.postMessage({ error: opened.error }); return; }
    loads.push(performance.now() - start);
    const run = opened.run;
    for (let cell = 0; cell < 5; ++cell) {
      const paintStart = performance.now();
      run.paint(16 * cell, 16 * cell, 16, 16, cell % 2 === 0);
      run.positions();
      paints.push(performance.now() - paintStart);
    }
    run.close();
  }
  self.postMessage({ load: median(loads), paint: median(paints) });
};`;

// The movements linked into the page, which the build takes from its list.
async function linkedMovements(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const source = document.getElementById("engine-source").textContent +
      "\nself.onmessage = async () => self.postMessage((await PlaygroundEngine.create()).plugins().map(m => m.plugin));";
    const worker = new Worker(URL.createObjectURL(new Blob([source], { type: "text/javascript" })));
    worker.onmessage = ({ data }) => { worker.terminate(); resolve(data); };
    worker.onerror = event => reject(new Error(event.message));
    worker.postMessage(null);
  }));
}

// The native playground takes at most 64 objects a level, so its objects go in levels of 50 (the same layout,
// shifted). A level's cost a frame is its run of `frames` frames less its run of one frame (starting, loading, and
// the two pictures each run writes, its first and its last, the smallest the playground makes), each the fastest
// of `attempts`; up to four levels are timed and the rest counted at their mean.
function nativeMsPerFrame(work, plugin, count, { frames = 10000, attempts = 3 } = {}) {
  const fastest = (level, levelFrames) => {
    writeFileSync(level, benchLevel(plugin, 50, levelFrames, Number(level.match(/(\d+)\.json$/)[1]) * 50));
    let best = Infinity;
    for (let attempt = 0; attempt < attempts; ++attempt) {
      const start = process.hrtime.bigint();
      execFileSync(playground, [level, "--png", join(work, "png"), "--every", String(frames), "--scale", "1"],
                   { stdio: ["ignore", "ignore", "inherit"] });
      best = Math.min(best, Number(process.hrtime.bigint() - start) / 1e6);
    }
    return best;
  };
  const chunks = count / 50, sampled = Math.min(chunks, 4);
  let sum = 0;
  for (let k = 0; k < sampled; ++k) {
    const level = join(work, `native-${Math.floor(k * chunks / sampled)}.json`);
    sum += (fastest(level, frames) - fastest(level, 1)) / (frames - 1);
  }
  return sum / sampled * chunks;
}

const work = mkdtempSync(join(tmpdir(), "benchmark-page-"));
mkdirSync(join(work, "png"));
const browser = await chromium.launch({ executablePath: "/usr/bin/chromium" });
try {
  const page = await browser.newPage();
  await page.goto(pathToFileURL(pagePath).href);
  const plugins = await linkedMovements(page);
  const version = browser.version();
  if (sections.includes("frames")) {
    console.log(`ms per frame, ${columns * cell} x ${rows * cell} map; Chromium ${version} headless against the native playground (32-bit, optimised)\n`);
    console.log("| movement | objects | page (WebAssembly, Chromium) | native playground | page / native |");
    console.log("|---|---|---|---|---|");
    const short = smoke ? { least: 5, warmMs: 0, timedMs: 0, frames: 20, attempts: 1 } : {};
    for (const plugin of plugins) {
      for (const count of timedCounts) {
        const browserMs = await browserMsPerFrame(page, plugin, count, short);
        const nativeMs = nativeMsPerFrame(work, plugin, count, short);
        console.log(`| ${plugin} | ${count.toLocaleString("en")} | ${browserMs.toFixed(3)} | ${nativeMs.toFixed(3)} | ${(browserMs / nativeMs).toFixed(2)} |`);
      }
      if (smoke) {
        const browserMs = await browserMsPerFrame(page, plugin, largest, { least: 1, warmMs: 0, timedMs: 0 });
        console.log(`| ${plugin} | ${largest.toLocaleString("en")}, opened and played | ${browserMs.toFixed(3)} | | |`);
      }
    }
  }
  if (sections.includes("scenery")) {
    const attempts = smoke ? 1 : 5;
    const scenery = await inWorker(page, sceneryBenchmark, [plugins[0], attempts]);
    console.log(`\nA 4096 x 4096 scenery in the page's worker, with 64 objects of ${plugins[0]} (ms, ${smoke ? "once" : "median of five"})\n`);
    console.log("| loading the picture (decode, solid bytes, run opened) | painting a 16 x 16 cell (run back at frame 0) |");
    console.log("|---|---|");
    console.log(`| ${scenery.load.toFixed(1)} | ${scenery.paint.toFixed(2)} |`);
  }
  if (sections.includes("edits")) {
    const figures = await editAndLoadFigures(browser, pathToFileURL(pagePath).href, work, plugins[0], pageObject(plugins[0]));
    console.log(`\nThe page on a level of 64 objects of ${plugins[0]} on a 4096 x 4096 scenery, at its last frame (${1366} x ${800})\n`);
    console.log("| what | answered on screen after (ms) | main-thread work meanwhile (ms) | longest main-thread task (ms; 0: none over 50) |");
    console.log("|---|---|---|---|");
    for (const { what, ms, work, longest } of figures) console.log(`| ${what} | ${ms.toFixed(0)} | ${work.toFixed(0)} | ${longest.toFixed(0)} |`);
  }
} finally {
  await browser.close();
  rmSync(work, { recursive: true, force: true });
}
