// node tools/benchmark-page.mjs PAGE NATIVE_PLAYGROUND: milliseconds per frame of the live page's engine in headless
// Chromium against the native playground, for 100, 1,000, 10,000 and 100,000 objects of each movement on a
// 1024 x 768 map; then, in the page, a 4096 x 4096 picture loaded as scenery and a cell painted on it. Run through
// tools/benchmark-page.sh, which builds both first. Prints Markdown tables.
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { tmpdir } from "node:os";
import { pathToFileURL, fileURLToPath } from "node:url";

const root = fileURLToPath(new URL("..", import.meta.url));
const { chromium } = await import(pathToFileURL(join(root, "tests/playground/node_modules/playwright-core/index.mjs")).href);
const [pagePath, playground] = process.argv.slice(2);
const counts = [100, 1000, 10000, 100000];
const plugins = ["Vaulter", "Wallhugger", "Wanderer"];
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

function benchObject(plugin, k, offset) {
  const p = (k + offset) % platformRows.length;
  const top = platformRows[p] * cell;
  let x = 24 + ((k + offset) * 53) % 960;
  if (Math.abs(x - wallColumn(p) * cell) < 12) x += 24;
  const name = `${plugin.toLowerCase()} ${k}`;
  if (plugin === "Vaulter") {
    return { name, plugin, x, y: top - 1, box: { width: 6, height: 12, hotX: 3, hotY: 11 },
             params: { initDirMask: [0, 16], wallTurn: true, holeJump: true } };
  }
  if (plugin === "Wallhugger") {
    return { name, plugin, x, y: top - 6, box: { width: 6, height: 6 }, params: { initDirMask: [0], rotateDir: 0 } };
  }
  return { name, plugin, x, y: top - 30, box: { width: 6, height: 6, hotX: 3, hotY: 3 },
           params: { moveSpeed: 16, moveTime: 40, waitTime: 20, waitRandom: 10 },
           events: [{ on: "collision", do: "bounce", backOut: true }] };
}

function benchLevel(plugin, count, frames, offset = 0) {
  return JSON.stringify({
    title: `${count} ${plugin}s`, frames, seed: 7, scenery: { cell, art: sceneryArt() },
    objects: Array.from({ length: count }, (_, k) => benchObject(plugin, k, offset)),
  });
}

// The page's engine: one run of all the objects, each frame played and its positions taken, as the page does.
async function browserMsPerFrame(page, text, count) {
  return page.evaluate(([text, count]) => {
    const opened = app.engine.open(text, { maxObjects: count });
    if (opened.error) throw new Error(opened.error);
    const run = opened.run;
    // Warmed up long enough for the engine to reach its optimised tier; at most 15,000 of the level's 20,000 frames
    // are played in all.
    const warm = performance.now();
    for (let f = 0; f < 20 || (performance.now() - warm < 500 && f < 5000); ++f) { run.step(); run.positions(); }
    let frames = 0;
    const start = performance.now();
    while (frames < 20 || (performance.now() - start < 1500 && frames < 10000)) {
      if (!run.step()) break;
      run.positions();
      ++frames;
    }
    const ms = (performance.now() - start) / frames;
    run.close();
    return ms;
  }, [text, count]);
}

// The native playground takes at most 64 objects a level, so its objects go in levels of 50 (the same layout,
// shifted). A level's cost a frame is its run of `frames` frames less its run of one frame (starting, loading, and
// the two pictures each run writes, its first and its last, the smallest the playground makes), each the fastest
// of three; up to four levels are timed and the rest counted at their mean.
function nativeMsPerFrame(work, plugin, count, frames = 10000) {
  const fastest = (level, levelFrames) => {
    writeFileSync(level, benchLevel(plugin, 50, levelFrames, Number(level.match(/(\d+)\.json$/)[1]) * 50));
    let best = Infinity;
    for (let attempt = 0; attempt < 3; ++attempt) {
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

// A 4096 x 4096 picture of solid blocks on a transparent ground, as a PNG the page's browser makes; then, timed, what
// the page does to load it (decode, the solid bytes from alpha, a run opened on them) and to paint a 16 x 16 cell on
// it (the run edited in place and back at frame 0), each the median of five.
async function bigScenery(page) {
  return page.evaluate(async () => {
    const side = 4096;
    const canvas = new OffscreenCanvas(side, side);
    const context = canvas.getContext("2d");
    context.fillStyle = "#000";
    for (let i = 0; i < 2000; ++i) context.fillRect((i * 7919) % side, (i * 104729) % side, 16 + i % 200, 8 + i % 40);
    const png = await canvas.convertToBlob({ type: "image/png" });
    const level = JSON.stringify({
      frames: 600, scenery: { art: ["."] },
      objects: Array.from({ length: 64 }, (_, k) => ({ plugin: "Vaulter", x: 64 * k, y: 100 + 60 * k,
        box: { width: 6, height: 12, hotX: 3, hotY: 11 }, params: { wallTurn: true, holeJump: true } })),
    });
    const median = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];
    const loads = [], paints = [];
    for (let attempt = 0; attempt < 5; ++attempt) {
      const start = performance.now();
      const bitmap = await createImageBitmap(png);
      const decoded = new OffscreenCanvas(side, side).getContext("2d", { willReadFrequently: true });
      decoded.drawImage(bitmap, 0, 0);
      // Solid where alpha is 128 or more: the top bit of each pixel's little-endian word.
      const pixels = new Uint32Array(decoded.getImageData(0, 0, side, side).data.buffer);
      const solid = new Uint8Array(side * side);
      for (let p = 0; p < solid.length; ++p) solid[p] = pixels[p] >>> 31;
      const opened = app.engine.open(level, { scenery: { width: side, height: side, solid } });
      if (opened.error) throw new Error(opened.error);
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
    return { load: median(loads), paint: median(paints) };
  });
}

const work = mkdtempSync(join(tmpdir(), "benchmark-page-"));
mkdirSync(join(work, "png"));
const browser = await chromium.launch({ executablePath: "/usr/bin/chromium" });
try {
  const page = await browser.newPage();
  await page.goto(pathToFileURL(pagePath).href);
  await page.waitForFunction(() => window.playgroundTest, null, { timeout: 30000 });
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
  const scenery = await bigScenery(page);
  console.log("\nA 4096 x 4096 scenery in the page, with 64 Vaulters (ms, median of five)\n");
  console.log("| loading the picture (decode, solid bytes, run opened) | painting a 16 x 16 cell (run back at frame 0) |");
  console.log("|---|---|");
  console.log(`| ${scenery.load.toFixed(1)} | ${scenery.paint.toFixed(2)} |`);
} finally {
  await browser.close();
  rmSync(work, { recursive: true, force: true });
}
