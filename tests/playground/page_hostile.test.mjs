// Levels, links and pictures from strangers in the live page: each refused in the loader's own words, or opened,
// without the page's memory growing past 200 MB; a file over the limits is refused before it is read, a picture
// too large for them before a pixel is decoded, a link inflated no further than a level may be, and the engine's
// worker reads exactly the bytes the command line reads. The inputs are those hostile_inputs.py writes for the
// command line's table. A link that inflates to gigabytes is refused at the limit, and a valid level of nearly that
// limit opens, with the renderer's whole memory, workers included, under 400 MB.
import { before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync, readFileSync, statSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { constants as zlibConstants, deflateRawSync } from "node:zlib";
import { call, closePage, levelOf, openPage, pageUrl, rendererProcessIds, startBrowser, stopBrowser, testUsing, workPath } from "./browser_page.mjs";

// The movements its tests and levels use: without one of them in the build, they are skipped.
const test = testUsing("Vaulter", "Wanderer");

const here = fileURLToPath(new URL(".", import.meta.url));
let inputs;

before(async () => {
  await startBrowser();
  inputs = workPath("hostile");
  mkdirSync(inputs);
  execFileSync("python3", [join(here, "hostile_inputs.py"), inputs]);
  writeFileSync(join(inputs, "huge.json"), Buffer.alloc(32 * 1024 * 1024 + 1, 32));
  writeFileSync(join(inputs, "notes.png"), "not a picture at all, only text");
});
after(stopBrowser);

// A file hostile_inputs.py wrote, or one made here, by its path: the browser reads it from the disk, as it would
// a file a person picks.
const payload = name => join(inputs, name);

// The main thread's JavaScript heap, in MB.
async function heapMegabytes(page) {
  const session = await page.context().newCDPSession(page);
  await session.send("Performance.enable");
  const { metrics } = await session.send("Performance.getMetrics");
  return metrics.find(metric => metric.name === "JSHeapUsedSize").value / 1e6;
}

// What the page does with what it is given, on its own thread and in the engine's worker (which is made from a
// script the page makes into a Blob, and which reports here through a channel): the sizes of the files (Blobs)
// each reads, the pictures each has the browser decode, and the bytes the page inflates from a link.
function recordReading() {
  const channel = "page-test-reading";
  function record(where, report) {
    for (const method of ["arrayBuffer", "text", "stream", "bytes"]) {
      const original = Blob.prototype[method];
      if (original) Blob.prototype[method] = function (...args) { report({ where, read: this.size }); return original.apply(this, args); };
    }
    const decode = self.createImageBitmap;
    self.createImageBitmap = function (...args) { report({ where, decoded: 1 }); return decode.apply(this, args); };
  }
  window.seen = { page: [], worker: [], decoded: 0 };
  const take = ({ where, read, decoded }) => {
    if (read !== undefined) window.seen[where].push(read);
    window.seen.decoded += decoded ?? 0;
  };
  record("page", take);
  const workers = window.workersChannel = new BroadcastChannel(channel);
  window.workersFlushed = 0;
  workers.onmessage = ({ data }) => { if (data === "flushed") ++window.workersFlushed; else take(data); };
  const workerRecord = `(() => {
    const channel = new BroadcastChannel(${JSON.stringify(channel)});
    channel.onmessage = ({ data }) => { if (data === "flush") channel.postMessage("flushed"); };
    (${record})("worker", report => channel.postMessage(report));
  })();\n`;
  const makeUrl = URL.createObjectURL;
  URL.createObjectURL = function (blob) {
    if (blob instanceof Blob && blob.type === "text/javascript") blob = new Blob([workerRecord, blob], { type: blob.type });
    return makeUrl.call(this, blob);
  };
  window.inflatedBytes = 0;
  const Inflate = DecompressionStream;
  window.DecompressionStream = function (format) {
    const inflate = new Inflate(format);
    const counted = new TransformStream({ transform(chunk, out) { window.inflatedBytes += chunk.byteLength; out.enqueue(chunk); } });
    inflate.readable.pipeTo(counted.writable).catch(() => {});
    return { writable: inflate.writable, readable: counted.readable };
  };
}

// What was read and decoded since the last call, once the worker's reports so far have come in (a channel keeps
// the order of what one sender posts, so its answer to a flush comes after them).
async function reading(page) {
  await page.evaluate(async () => {
    const before = window.workersFlushed;
    window.workersChannel.postMessage("flush");
    while (window.workersFlushed === before) await new Promise(resolve => setTimeout(resolve, 0));
  });
  return page.evaluate(() => {
    const { page, worker, decoded } = window.seen;
    window.seen = { page: [], worker: [], decoded: 0 };
    return { page: page.sort((a, b) => a - b), worker: worker.sort((a, b) => a - b), decoded };
  });
}

// Each input: how it reaches the page, and the message it must get (the loader's words, as the command line has them).
const cases = [
  ["a level file over the size limit", "#open-file", ["huge.json"],
   /huge\.json: is 33554433 bytes; a level file is at most 33554432 bytes; the current level is kept/],
  ["params nested 60,000 deep", "#open-file", ["deep_params_60000.json"], /\[0\]\[0\]: lists and objects are nested more than 32 deep/],
  ["1.2 MB of {}", "#open-file", ["empty_objects_1200k.json"], /objects\[199994\]: the level holds more than 200000 values/],
  ["1e400", "#open-file", ["number_1e400.json"], /objects\[0\]\.x: the number 1e400 is beyond the range of a number/],
  ["a NUL in a plug-in name", "#open-file", ["nul_in_plugin.json"], /found the text "Vaulter\\u0000x"/],
  ["UTF-16 text", "#open-file", ["utf16.json"], /the file is UTF-16 \(little-endian\) text; a level file is UTF-8/],
  ["a 45-byte PNG whose chunk length wraps", "#open-file", ["chunk_length_wraps.json", "chunk_length_wraps.png"],
   /chunk_length_wraps\.png is damaged: the chunk "IDAT" at byte 33 declares 2147483632 bytes/],
  ["a PNG bomb named by a level", "#open-file", ["bomb_300_million_pixels.json", "bomb_300_million_pixels.png"],
   /the scenery is 10000 x 10000 pixels; each side must be 1 to 4096/],
  ["a PNG bomb as the scenery", "#open-png", ["bomb_900_million_pixels.png"],
   /bomb_900_million_pixels\.png: the scenery is 30000 x 30000 pixels; each side must be 1 to 4096; the scenery is kept/],
  ["a picture that is no PNG", "#open-png", ["notes.png"],
   /notes\.png is not a PNG picture; the scenery is kept/],
];

// What may be read of each: nothing of a file over the limits; of a picture loaded as the scenery, which the
// worker takes as it is, only its header, in the worker (its size is checked before it is decoded); every other
// file once and whole, by the page, for the worker.
function allowedReads(input, files) {
  const sizes = files.map(name => statSync(payload(name)).size);
  const limits = files.map(name => (/\.json$/.test(name) ? 33554432 : 16777216));
  if (sizes.some((size, k) => size > limits[k])) return { page: [], worker: [] };
  if (input === "#open-png") return { page: [], worker: [24] };
  return { page: sizes.sort((a, b) => a - b), worker: [] };
}

test("hostile files get the loader's message, read no further than the limits allow; the level stays and the page's memory stays small", async () => {
  const page = await openPage(pageUrl, 1366, 800, recordReading);
  const before = await call(page, "level");
  await reading(page);
  for (const [what, input, files, message] of cases) {
    const started = Date.now();
    await page.setInputFiles(input, files.map(payload));
    await page.waitForFunction(() => window.playgroundTest.message() !== "" && !/^Opened/.test(window.playgroundTest.message()));
    const heap = await heapMegabytes(page);
    console.log(`${what}: message after ${((Date.now() - started) / 1000).toFixed(2)} s, main-thread heap ${heap.toFixed(0)} MB`);
    assert.match(await call(page, "message"), message, what);
    assert.deepEqual(await reading(page), { ...allowedReads(input, files), decoded: 0 }, `${what}: what was read`);
    assert.ok(heap < 200, `${what}: ${heap} MB`);
    assert.equal(await call(page, "level"), before, `${what}: the level stays`);
    await page.click("#dismiss-message");
    await page.waitForFunction(() => window.playgroundTest.message() === "");
  }
  await closePage(page);
});

// The most resident memory a process has had, in MB: the kernel's high-water mark, which no sampling can miss.
const peakResidentMegabytes = pid => Number(/VmHWM:\s+(\d+) kB/.exec(readFileSync(`/proc/${pid}/status`, "utf8"))[1]) / 1024;

// A raw deflate stream of `count` blocks of 16 MiB of spaces: one block, deflated on its own and ended by a full
// flush, so that it takes no reference to what comes before and may be repeated; then the empty last block.
function spacesDeflated(count) {
  const block = deflateRawSync(Buffer.alloc(16 << 20, 32), { level: 9, finishFlush: zlibConstants.Z_FULL_FLUSH });
  return Buffer.concat([...Array(count).fill(block), deflateRawSync(Buffer.alloc(0))]);
}

test("a link of the longest address that inflates to 1.5 GiB is refused at the limit, inflated no further, the renderer's memory bounded", async () => {
  const limit = 32 * 1024 * 1024;
  const bomb = spacesDeflated(96).toString("base64url");
  const before = await rendererProcessIds();
  const started = Date.now();
  const page = await openPage(`${pageUrl}#level=${bomb}`, 1366, 800, recordReading);
  await page.waitForFunction(() => window.playgroundTest.message() !== "");
  const seconds = (Date.now() - started) / 1000;
  assert.match(await call(page, "message"), /the link's level inflates to more than 33554432 bytes, the most a level file holds; the current level is kept/);
  const inflated = await page.evaluate(() => window.inflatedBytes);
  assert.ok(inflated > limit && inflated <= limit + 1024 * 1024, `inflated ${inflated} bytes of the link's 1.5 GiB`);
  const renderers = (await rendererProcessIds()).filter(id => !before.includes(id));
  assert.ok(renderers.length > 0, "the page has a renderer of its own");
  const peak = Math.max(...renderers.map(peakResidentMegabytes));
  console.log(`a link of ${bomb.length} characters inflating to 1.5 GiB: refused ${seconds.toFixed(2)} s after the page was asked for ` +
              `(loading so long an address included), the renderer's peak resident memory ${peak.toFixed(0)} MB`);
  assert.ok(peak < 400, `the renderer peaked at ${peak} MB`);
  assert.ok(await heapMegabytes(page) < 200);
  await closePage(page);
});

// A valid level of nearly the most a level file holds: a 4096 x 4096 art with a floor, each row padded with spaces
// outside its quotes, and 64 walkers on the floor.
function largestValidLevel() {
  const side = 4096;
  const rows = Array.from({ length: side }, (_, y) => JSON.stringify((y >= side - 16 ? "#" : ".").repeat(side)) + " ".repeat(3780));
  const objects = Array.from({ length: 64 }, (_, k) => ({
    name: `walker ${k}`, plugin: "Vaulter", x: 20 + k * 60, y: side - 17, box: { width: 6, height: 12, hotX: 3, hotY: 11 },
  }));
  return `{"title": "big", "frames": 600, "scenery": {"cell": 1, "art": [\n${rows.join(",\n")}\n]}, "objects": ${JSON.stringify(objects)}}`;
}

test("a link of a valid level of nearly 32 MiB opens with the renderer's memory under 400 MB", async () => {
  const text = largestValidLevel();
  assert.ok(Buffer.byteLength(text) > 30 << 20 && Buffer.byteLength(text) <= 32 << 20, "the level is near the limit");
  const link = deflateRawSync(Buffer.from(text), { level: 9 }).toString("base64url");
  const before = await rendererProcessIds();
  const page = await openPage(`${pageUrl}#level=${link}`);
  await page.waitForFunction(() => document.getElementById("title").textContent === "big" || window.playgroundTest.message() !== "",
                             null, { timeout: 120000 });
  assert.equal(await call(page, "message"), "", "opened without a message");
  await page.evaluate(() => window.playgroundTest.settled());
  assert.equal((await levelOf(page)).objects.length, 64);
  const renderers = (await rendererProcessIds()).filter(id => !before.includes(id));
  assert.ok(renderers.length > 0, "the page has a renderer of its own");
  const peak = Math.max(...renderers.map(peakResidentMegabytes));
  console.log(`a link of a ${Buffer.byteLength(text)}-byte level: the renderer's peak resident memory ${peak.toFixed(0)} MB`);
  assert.ok(peak < 400, `the renderer peaked at ${peak} MB`);
  await closePage(page);
});

test("the largest picture a level may name opens", async () => {
  const page = await openPage();
  await page.setInputFiles("#open-file", ["largest_transparent.json", "largest_transparent.png"].map(payload));
  await page.waitForFunction(() => /^Opened/.test(window.playgroundTest.message()));
  assert.equal(await call(page, "message"), "Opened largest_transparent.json with largest_transparent.png.");
  assert.ok(await heapMegabytes(page) < 200);
  await closePage(page);
});
