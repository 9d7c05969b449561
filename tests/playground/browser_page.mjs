// The live page in headless Chromium for a browser test, and the native playground beside it: a page opened from
// the file system with its test interface, whose script errors and network requests fail the test; the native
// playground's frames and search reports, for what the page must agree with; PNG files made here.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { deflateSync } from "node:zlib";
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
  for (const [path, how] of [[pagePath, "cmake --workflow --preset page"], [playground, "cmake --workflow --preset native"]]) {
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

// A wait has no deadline of its own: it waits for what it checks, however slow the machine, and only one that
// never comes fails the test, after ten minutes.
const HANG_MS = 10 * 60 * 1000;

// A fresh page at `url`, ready for the test interface (there only when asked for before the page loads). Every
// use of WebAssembly on the page's own thread is recorded: the engine runs only in its workers, so that the page
// never waits for it, and closePage checks that none ran there.
// `instrument`, when given, runs in the page before its own script, as the record does.
// `started` false: returns as soon as the page has loaded, before its engine has answered and its first level opened.
export async function openPage(url = pageUrl, width = 1366, height = 800, instrument = null, started = true) {
  const page = await browser.newPage({ viewport: { width, height } });
  page.setDefaultTimeout(HANG_MS);
  if (instrument) await page.addInitScript(instrument);
  await page.addInitScript(() => {
    window.playgroundTestWanted = true;
    const used = window.mainThreadWebAssembly = [];
    for (const name of ["compile", "compileStreaming", "instantiate", "instantiateStreaming", "validate"]) {
      const original = WebAssembly[name];
      WebAssembly[name] = function (...args) { used.push(name); return original.apply(this, args); };
    }
    for (const name of ["Module", "Instance"]) {
      const Original = WebAssembly[name];
      WebAssembly[name] = new Proxy(Original, { construct(target, args) { used.push(name); return new target(...args); } });
    }
  });
  page.errors = [];
  page.on("pageerror", error => page.errors.push(error.message));
  page.fetched = [];
  page.on("request", request => { if (!/^(file|data|blob):/.test(request.url())) page.fetched.push(request.url()); });
  await page.goto(url);
  if (started) await page.waitForFunction(() => window.playgroundTest);
  return page;
}

// The process ids of the browser's renderers, from the DevTools protocol's list of its processes.
export async function rendererProcessIds() {
  const session = await browser.newBrowserCDPSession();
  const { processInfo } = await session.send("SystemInfo.getProcessInfo");
  await session.detach();
  return processInfo.filter(process => process.type === "renderer").map(process => process.id);
}

export async function closePage(page) {
  assert.deepEqual(page.errors, [], "script errors in the page");
  assert.deepEqual(page.fetched, [], "the page fetched from the network");
  assert.deepEqual(await page.evaluate(() => window.mainThreadWebAssembly), [], "WebAssembly used on the page's own thread");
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
// The native playground's --data for a level text: the scenery, the objects' boxes, every frame.
export function nativeData(text) {
  const level = levelFile(text);
  execFileSync(playground, [level, "--data", level + ".data"], { stdio: "pipe" });
  return JSON.parse(readFileSync(level + ".data", "utf8"));
}

export function nativeFrames(text) {
  return nativeData(text).frames;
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
  // A time bound out of reach: the page's answer is compared with this one's.
  execFileSync(playground, [level, "--tune", String(object), "--out", level + ".tuning", "--max-seconds", "3600", ...extra],
               { stdio: "pipe" });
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

// A PNG of grey and alpha, opaque where solid(x, y).
export function png(width, height, solid) {
  const table = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = bytes => {
    let c = 0xffffffff;
    for (const byte of bytes) c = table[(c ^ byte) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const chunk = (type, data) => {
    const out = Buffer.alloc(12 + data.length);
    out.writeUInt32BE(data.length, 0);
    out.write(type, 4, "latin1");
    data.copy(out, 8);
    out.writeUInt32BE(crc(out.subarray(4, 8 + data.length)), 8 + data.length);
    return out;
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8; header[9] = 4;
  const raw = Buffer.alloc(height * (1 + width * 2));
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) if (solid(x, y)) raw[y * (1 + width * 2) + 1 + x * 2 + 1] = 255;
  }
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk("IHDR", header), chunk("IDAT", deflateSync(raw)), chunk("IEND", Buffer.alloc(0))]);
}
