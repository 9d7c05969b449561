// The page's document model in the browser, with real mouse and keyboard: an engine's answer lands on the object
// it was asked for, whatever was added or deleted before it came; and a level file or a picture is read in the
// engine's worker, never parsed or decoded by the page's main thread.
import { before, after } from "node:test";
import assert from "node:assert/strict";
import { writeFileSync } from "node:fs";
import { call, closePage, levelOf, openPage, png, startBrowser, stopBrowser, testUsing, workPath } from "./browser_page.mjs";

const test = testUsing("Vaulter");

before(startBrowser);
after(stopBrowser);

const walker = (name, x) => ({ name, plugin: "Vaulter", x, y: 39, box: { width: 6, height: 12, hotX: 3, hotY: 11 } });
const threeWalkers = JSON.stringify({
  title: "three walkers", frames: 120, scenery: { cell: 8, art: [".".repeat(40), ".".repeat(40), ".".repeat(40), ".".repeat(40), ".".repeat(40), "#".repeat(40)] },
  objects: [walker("a", 20), walker("b", 120), walker("c", 220)],
});

test("a parameter's answer lands on the object it was asked for, though an earlier one was deleted or duplicated before it came", async () => {
  for (const [button, after] of [["#delete", ["b", "c"]], ["#duplicate", ["a", "a 2", "b", "c"]]]) {
    const page = await openPage();
    assert.equal(await call(page, "setLevel", threeWalkers), null);
    await page.click("#object-list li[data-index='1']");
    await call(page, "settled");
    const field = '#property-grid [data-property="walkSpeed"]';
    const speedBefore = await page.inputValue(field);
    // The engine answers the edit only once the earlier object is gone or copied.
    await call(page, "holdCalls", "setProperty");
    await page.click(field, { clickCount: 3 });
    await page.keyboard.type("13");
    await page.keyboard.press("Enter");
    await page.click("#object-list li[data-index='0']");
    await page.click(button);
    assert.equal(await call(page, "releaseCalls"), 1, `${button}: the edit waited for its answer`);
    const level = await levelOf(page);
    assert.deepEqual(level.objects.map(object => object.name), after, button);
    const speeds = Object.fromEntries(level.objects.map(object => [object.name, object.params?.walkSpeed ?? null]));
    assert.equal(speeds.b, 13, `${button}: b has the speed typed for it`);
    for (const name of after.filter(name => name !== "b")) assert.notEqual(speeds[name], 13, `${button}: ${name} kept its speed`);
    // The edit is one step of the history, after the one made before its answer came.
    await page.click("#undo");
    const undone = await levelOf(page);
    assert.deepEqual(undone.objects.map(object => object.name), after, `${button}: the undo took back the speed alone`);
    await page.click("#object-list li[data-index='" + after.indexOf("b") + "']");
    await call(page, "settled");
    assert.equal(await page.inputValue(field), speedBefore, `${button}: b's speed back as it was`);
    await closePage(page);
  }
});

// Every main-thread JSON.parse of a text holding `marker`, and every main-thread decoding of a picture's pixels or
// of a large text's bytes, counted from before the page's own scripts run.
function watchMainThread(marker) {
  const seen = { parsed: 0, decoded: 0, textDecoded: 0 };
  window.mainThreadSeen = seen;
  const parse = JSON.parse;
  JSON.parse = function (text, ...rest) {
    if (typeof text === "string" && text.includes(marker)) seen.parsed += 1;
    return parse.call(this, text, ...rest);
  };
  const bitmap = window.createImageBitmap;
  window.createImageBitmap = function (...args) {
    seen.decoded += 1;
    return bitmap.apply(this, args);
  };
  for (const context of [CanvasRenderingContext2D, OffscreenCanvasRenderingContext2D]) {
    const getImageData = context.prototype.getImageData;
    context.prototype.getImageData = function (...args) {
      seen.decoded += 1;
      return getImageData.apply(this, args);
    };
  }
  const decode = TextDecoder.prototype.decode;
  TextDecoder.prototype.decode = function (input, ...rest) {
    if (input && input.byteLength > 100000) seen.textDecoded += 1;
    return decode.call(this, input, ...rest);
  };
}

test("a level file and a PNG are read in the engine's worker: the main thread parses no level text and decodes no picture", async () => {
  const marker = "read-off-the-main-thread";
  const side = 2048;
  const art = Array.from({ length: side }, (_, y) => (y < side - 16 ? ".".repeat(side) : "#".repeat(side)));
  const levelPath = workPath("large-level.json");
  writeFileSync(levelPath, JSON.stringify({ title: marker, frames: 60, scenery: { art }, objects: [walker("walker", 100)] }));
  const page = await openPage();
  await page.addInitScript(watchMainThread, marker);
  await page.reload();
  await page.waitForFunction(() => window.playgroundTest);
  await call(page, "settled");

  await page.setInputFiles("#open-file", levelPath);
  await page.waitForFunction(() => /^Opened large-level\.json/.test(window.playgroundTest.message()));
  await call(page, "settled");
  assert.equal(await page.textContent("#title"), marker, "the level is open");
  assert.deepEqual([await call(page, "solidAt", 5, side - 1), await call(page, "solidAt", 5, side - 17)], [1, 0]);

  const picturePath = workPath("block.png");
  writeFileSync(picturePath, png(1024, 1024, (x, y) => x >= 256 && x < 768 && y >= 256 && y < 768));
  await page.setInputFiles("#open-png", picturePath);
  await page.waitForFunction(() => /^Scenery from block\.png/.test(window.playgroundTest.message()));
  await call(page, "settled");
  assert.deepEqual([await call(page, "solidAt", 512, 512), await call(page, "solidAt", 100, 100)], [1, 0], "the picture is the scenery");

  assert.deepEqual(await page.evaluate(() => window.mainThreadSeen), { parsed: 0, decoded: 0, textDecoded: 0 });
  await closePage(page);
});
