// node tools/benchmark-page.mjs PAGE NATIVE_PLAYGROUND: milliseconds per frame of the live page's engine in headless
// Chromium, in a Web Worker as the page runs it, against the native playground, for 100, 1,000 and 10,000 objects of
// each movement on a 1024 x 768 map.
// The movements are those linked into the page, which the build takes from its list; each one's objects are
// described in its folder, in benchmark/page_object.json: "box", "params" and "events" as in a level, and "above",
// how far above a platform's top its hot spot starts. Run through tools/benchmark-page.sh, which builds both
// first. Prints a Markdown table.
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { tmpdir } from "node:os";
import { pathToFileURL, fileURLToPath } from "node:url";

const root = fileURLToPath(new URL("..", import.meta.url));
const { chromium } = await import(pathToFileURL(join(root, "tests/playground/node_modules/playwright-core/index.mjs")).href);
const [pagePath, playground] = process.argv.slice(2);
const counts = [100, 1000, 10000];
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

function benchLevel(plugin, count, frames, offset = 0) {
  return JSON.stringify({
    title: `${count} ${plugin}s`, frames, seed: 7, scenery: { cell, art: sceneryArt() },
    objects: Array.from({ length: count }, (_, k) => benchObject(plugin, k, offset)),
  });
}

// The page's engine, where the page runs it: in a Web Worker made from the engine's source the page carries. One
// run of all the objects, each frame played and its positions taken, as the page's worker does.
const workerBenchmark = `
self.onmessage = async ({ data: [text, count] }) => {
  const engine = await PlaygroundEngine.create();
  const opened = engine.open(text, { maxObjects: count });
  if (opened.error) { self.postMessage({ error: opened.error }); return; }
  const run = opened.run;
  for (let f = 0; f < 20; ++f) { run.step(); run.positions(); }
  let frames = 0;
  const start = performance.now();
  while (frames < 20 || (performance.now() - start < 1500 && frames < 2000)) {
    if (!run.step()) break;
    run.positions();
    ++frames;
  }
  const ms = (performance.now() - start) / frames;
  run.close();
  self.postMessage({ ms });
};`;

async function browserMsPerFrame(page, text, count) {
  return page.evaluate(([text, count, benchmark]) => new Promise((resolve, reject) => {
    const source = document.getElementById("engine-source").textContent + "\n" + benchmark;
    const worker = new Worker(URL.createObjectURL(new Blob([source], { type: "text/javascript" })));
    worker.onmessage = ({ data }) => { worker.terminate(); data.error ? reject(new Error(data.error)) : resolve(data.ms); };
    worker.onerror = event => reject(new Error(event.message));
    worker.postMessage([text, count]);
  }), [text, count, workerBenchmark]);
}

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
// shifted). A level's cost a frame is its run of `frames` frames less its run of one frame (starting, loading, the
// first picture), each the fastest of three; up to four levels are timed and the rest counted at their mean.
function nativeMsPerFrame(work, plugin, count, frames = 3000) {
  const fastest = (level, levelFrames) => {
    writeFileSync(level, benchLevel(plugin, 50, levelFrames, Number(level.match(/(\d+)\.json$/)[1]) * 50));
    let best = Infinity;
    for (let attempt = 0; attempt < 3; ++attempt) {
      const start = process.hrtime.bigint();
      execFileSync(playground, [level, "--png", join(work, "png"), "--every", "10000"], { stdio: ["ignore", "ignore", "inherit"] });
      best = Math.min(best, Number(process.hrtime.bigint() - start) / 1e6);
    }
    return best;
  };
  const chunks = count / 50, sampled = Math.min(chunks, 4);
  let sum = 0;
  for (let k = 0; k < sampled; ++k) {
    const level = join(work, `native-${Math.floor(k * chunks / sampled)}.json`);
    sum += (fastest(level, frames + 1) - fastest(level, 1)) / frames;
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
  console.log(`ms per frame, ${columns * cell} x ${rows * cell} map; Chromium ${version} headless against the native playground (32-bit, optimised)\n`);
  console.log("| movement | objects | page (WebAssembly, Chromium) | native playground | page / native |");
  console.log("|---|---|---|---|---|");
  for (const plugin of plugins) {
    for (const count of counts) {
      const browserMs = await browserMsPerFrame(page, benchLevel(plugin, count, 20000), count);
      const nativeMs = nativeMsPerFrame(work, plugin, count);
      console.log(`| ${plugin} | ${count.toLocaleString("en")} | ${browserMs.toFixed(3)} | ${nativeMs.toFixed(3)} | ${(browserMs / nativeMs).toFixed(2)} |`);
    }
  }
} finally {
  await browser.close();
  rmSync(work, { recursive: true, force: true });
}
