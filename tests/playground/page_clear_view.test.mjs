// Nothing of the page in a game maker's way, with real mouse and keyboard at 1024, 1366 and 1920 px: labels on the
// map never cover the selected object or its trail; a message covers no control and goes at the next edit or by
// itself; the panels follow the level (a goal panel's name, a search's answer once another level is opened); twelve
// objects in twelve colours told apart at a glance; the page opens at its top; the title, the line of keys and the
// plot's labels whole; a file dropped on the page opens as Open opens it.
import { before, after } from "node:test";
import assert from "node:assert/strict";
import { readFileSync, writeFileSync } from "node:fs";
import { call, closePage, levelOf, openPage, pageUrl, png, startBrowser, stopBrowser, testLevel, testUsing, workPath } from "./browser_page.mjs";

// The movements its tests and levels use: without one of them in the build, they are skipped.
const test = testUsing("Vaulter", "Wallhugger", "Wanderer");

before(startBrowser);
after(stopBrowser);

const WIDTHS = [1024, 1366, 1920];

// A walker dropped from high above a floor: while it falls its trail runs up from its box, where its name would stand.
const fallLevel = JSON.stringify({
  title: "A fall", frames: 120, seed: 1,
  scenery: { cell: 8, art: [...Array(23).fill("...................."), "####################"] },
  objects: [{ name: "faller", plugin: "Vaulter", x: 60, y: 20, box: { width: 6, height: 12, hotX: 3, hotY: 11 }, params: { initDirMask: [0] } }],
});

// Whether the segment from a to b passes through the box, sampled every half pixel.
function segmentCrosses(a, b, box) {
  const steps = Math.max(1, Math.ceil(2 * Math.hypot(b.x - a.x, b.y - a.y)));
  for (let k = 0; k <= steps; ++k) {
    const x = a.x + (b.x - a.x) * k / steps, y = a.y + (b.y - a.y) * k / steps;
    if (x > box.x && x < box.x + box.width && y > box.y && y < box.y + box.height) return true;
  }
  return false;
}

// Every label the map drew stays off the selected object's box and off its trail of the last 4 seconds, as the
// page shows them (the run's positions through the map's own transform).
async function assertLabelsClear(page, what) {
  const index = await call(page, "selected");
  const frame = await call(page, "frame");
  const object = (await levelOf(page)).objects[index];
  const track = await call(page, "track", index);
  const at = track[frame];
  const corner = await call(page, "levelToClient", at.x - object.box.hotX, at.y - object.box.hotY);
  const far = await call(page, "levelToClient", at.x - object.box.hotX + object.box.width, at.y - object.box.hotY + object.box.height);
  const body = { x: corner.x, y: corner.y, width: far.x - corner.x, height: far.y - corner.y };
  const trail = [];
  for (let f = Math.max(0, frame - 240); f <= frame; ++f) trail.push(await call(page, "levelToClient", track[f].x + 0.5, track[f].y + 0.5));
  const labels = await call(page, "labels");
  assert.ok(labels.length > 0, `${what}: labels were drawn`);
  for (const label of labels) {
    const apart = label.x + label.width <= body.x || body.x + body.width <= label.x || label.y + label.height <= body.y || body.y + body.height <= label.y;
    assert.ok(apart, `${what}: "${label.text}" covers ${object.name}`);
    assert.ok(!trail.some((p, k) => k > 0 && segmentCrosses(trail[k - 1], p, label)), `${what}: "${label.text}" covers ${object.name}'s trail`);
  }
  return labels;
}

test("labels never cover the selected object or its trail: a falling walker's name, and each demo object's figures", async () => {
  const page = await openPage();
  assert.equal(await call(page, "setLevel", fallLevel), null);
  for (const frame of [20, 40, 60]) {
    await call(page, "seek", frame);
    const labels = await assertLabelsClear(page, `the faller at frame ${frame}`);
    assert.ok(labels.some(label => label.text === "faller"), `frame ${frame}: its name is shown beside it`);
  }
  assert.equal(await call(page, "setLevel", readFileSync(new URL("../../playground/levels/demo.json", import.meta.url), "utf8")), null);
  const names = (await levelOf(page)).objects.map(object => object.name);
  for (const name of names) {
    await page.click(`#object-list li:has-text("${name}")`);
    for (const frame of [0, 90, 180]) {
      await call(page, "seek", frame);
      await assertLabelsClear(page, `${name} at frame ${frame}`);
    }
  }
  await closePage(page);
});

// The controls whose middle lies in the window below the header and its line of notices, each with what is drawn
// there (null: the control itself).
const coveredControls = page => page.evaluate(() => {
  const below = document.querySelector(".top-bar").getBoundingClientRect().bottom;
  const controls = [...document.querySelectorAll("button, input, select, textarea, summary, canvas#map, #object-list li")]
    .filter(control => control.offsetParent !== null && !control.closest(".top-bar"));
  // Whether (x, y) shows through every box that clips what it holds round the control.
  const shown = (control, x, y) => {
    for (let node = control.parentElement; node; node = node.parentElement) {
      if (getComputedStyle(node).overflowY === "visible") continue;
      const box = node.getBoundingClientRect();
      if (x < box.left || x > box.right || y < box.top || y > box.bottom) return false;
    }
    return true;
  };
  return controls.flatMap(control => {
    const box = control.getBoundingClientRect();
    const x = box.left + box.width / 2, y = box.top + box.height / 2;
    if (box.width === 0 || y < below || y > innerHeight || x < 0 || x > innerWidth || !shown(control, x, y)) return [];
    const hit = document.elementFromPoint(x, y);
    return hit && (control.contains(hit) || hit.contains(control) || hit === control.labels?.[0]) ? [] : [`${control.id || control.getAttribute("aria-label") || control.tagName} under ${hit?.id || hit?.className || hit?.tagName}`];
  });
});

test("a message covers no control at any width, stays in view, and goes at the next edit or by itself", async () => {
  const lonely = JSON.stringify({ ...JSON.parse(fallLevel), objects: [{ ...JSON.parse(fallLevel).objects[0], name: "a walker with a name as long as a game maker may give it, to make the message long" }] });
  for (const width of WIDTHS) {
    const page = await openPage(pageUrl, width, width === 1920 ? 1080 : 768);
    assert.equal(await call(page, "setLevel", lonely), null);
    // Where the map stands on the page (the click may scroll the window to the button).
    const mapOnPage = () => page.evaluate(() => { const box = document.getElementById("map").getBoundingClientRect(); return [box.left + scrollX, box.top + scrollY, box.width, box.height]; });
    const before = await mapOnPage();
    // Deleting the only object is refused, with the longest message a click gives.
    await page.click("#delete");
    await page.waitForSelector("#message:not([hidden])");
    assert.match(await call(page, "message"), /is the level's only object/);
    assert.deepEqual(await coveredControls(page), [], `${width} px`);
    assert.deepEqual(await mapOnPage(), before, `${width} px: nothing moved for the message`);
    const shown = await page.locator("#message").boundingBox();
    assert.ok(shown.y >= 0 && shown.y + shown.height <= (width === 1920 ? 1080 : 768), `${width} px: the message is in the window`);
    // The next edit takes it away: a duplicate, by its key, with the map focused.
    await page.click("#map", { position: { x: 5, y: 5 } });
    await page.keyboard.press("d");
    await page.waitForSelector("#message[hidden]", { state: "attached" });
    assert.equal((await levelOf(page)).objects.length, 2);
    await closePage(page);
  }
  // Scrolled down to the object list at 1024 px, where the inspector stands below the map: the message shows in
  // the window, over no control, and goes by itself.
  const page = await openPage(pageUrl, 1024, 768);
  assert.equal(await call(page, "setLevel", lonely), null);
  await page.locator("#delete").scrollIntoViewIfNeeded();
  await page.click("#delete");
  await page.waitForSelector("#message:not([hidden])");
  assert.ok(await page.evaluate(() => window.scrollY) > 0, "the page is scrolled down");
  const shown = await page.locator("#message").boundingBox();
  assert.ok(shown.y >= 0 && shown.y + shown.height <= 768, "the message is in the window");
  assert.deepEqual(await coveredControls(page), [], "1024 px, scrolled down");
  await page.waitForSelector("#message[hidden]", { state: "attached", timeout: 30000 });
  assert.equal(await call(page, "message"), "", "it went by itself");
  await closePage(page);
});

test("the goal panel names the object as it is now named; a search's answer goes once another level is opened", async () => {
  const page = await openPage();
  assert.equal(await call(page, "setLevel", fallLevel), null);
  await page.click('#object-fields [data-field="name"]', { clickCount: 3 });
  await page.keyboard.type("leaper");
  await page.keyboard.press("Enter");
  await call(page, "settled");
  assert.equal(await page.textContent("#goal-list"), "leaper has no goals yet.");

  const gap = testLevel("tuning/gap.json");
  for (const how of ["New level", "Open"]) {
    assert.equal(await call(page, "setLevel", gap), null);
    await page.click("#find-settings");
    await page.waitForFunction(() => window.playgroundTest.tuning.search()?.status === "done", null, { timeout: 60000 });
    await call(page, "tuning.settled");
    assert.ok(await page.locator("#search-results .proposal").count() > 0, "the search found settings");
    if (how === "New level") {
      await page.click("#new-level-menu summary");
      await page.waitForFunction(() => document.activeElement?.id === "new-level-width");
      await page.keyboard.press("Enter");
    } else {
      const file = workPath("fall.json");
      writeFileSync(file, fallLevel);
      await page.setInputFiles("#open-file", [file]);
      await page.waitForFunction(() => /^Opened/.test(window.playgroundTest.message()));
    }
    await call(page, "tuning.settled");
    assert.equal(await call(page, "tuning.search"), null, `${how}: the search is let go`);
    assert.equal(await page.locator("#search-results").textContent(), "", `${how}: no answer, nor a note of one, is left`);
    assert.ok(await page.locator("#search-status").isHidden(), `${how}: no status of it either`);
  }
  await closePage(page);
});

// CIELAB's distance between two sRGB colours [r, g, b].
function labDistance(a, b) {
  const lab = rgb => {
    const [r, g, bl] = rgb.map(v => (v /= 255) <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4);
    const f = t => (t > 0.008856 ? Math.cbrt(t) : 7.787 * t + 16 / 116);
    const x = f((0.4124 * r + 0.3576 * g + 0.1805 * bl) / 0.95047), y = f(0.2126 * r + 0.7152 * g + 0.0722 * bl);
    const z = f((0.0193 * r + 0.1192 * g + 0.9505 * bl) / 1.08883);
    return [116 * y - 16, 500 * (x - y), 200 * (y - z)];
  };
  return Math.hypot(...lab(a).map((v, i) => v - lab(b)[i]));
}

test("twelve objects are drawn in twelve colours told apart at a glance", async () => {
  const level = JSON.parse(fallLevel);
  level.frames = 1;
  level.objects = Array.from({ length: 12 }, (_, k) => ({
    name: `mob ${k}`, plugin: "Wanderer", x: 12 + (k % 6) * 28, y: 40 + Math.floor(k / 6) * 40, box: { width: 16, height: 16, hotX: 8, hotY: 8 }, params: { moveSpeed: 0 },
  }));
  const page = await openPage();
  assert.equal(await call(page, "setLevel", JSON.stringify(level)), null);
  // Selected, the last one: its frame and name lie outside the others' middles.
  await page.click("#object-list li[data-index='11']");
  await call(page, "settled");
  const drawn = [];
  for (const object of level.objects) {
    const p = await call(page, "levelToClient", object.x + 0.5, object.y + 0.5);
    drawn.push(await page.evaluate(({ x, y }) => {
      const map = document.getElementById("map"), box = map.getBoundingClientRect(), ratio = map.width / box.width;
      return [...map.getContext("2d").getImageData(Math.round((x - box.left) * ratio), Math.round((y - box.top) * ratio), 1, 1).data.slice(0, 3)];
    }, p));
  }
  for (const [i, a] of drawn.entries()) {
    for (const [j, b] of drawn.entries()) {
      if (j > i) assert.ok(labDistance(a, b) > 25, `${level.objects[i].name} (${a}) and ${level.objects[j].name} (${b}) look alike`);
    }
  }
  await closePage(page);
});

test("the page opens at its top, its title field and its line of keys show whole, and the plot's labels stand clear of its lines", async () => {
  for (const width of WIDTHS) {
    const page = await openPage(pageUrl, width, 768);
    await call(page, "settled");
    assert.equal(await page.evaluate(() => window.scrollY), 0, `${width} px: it opens at its top`);
    const title = await page.locator('#level-fields [data-field="title"]').evaluate(field => ({
      value: field.value, whole: field.scrollHeight <= field.clientHeight + 1 && field.scrollWidth <= field.clientWidth + 1 }));
    assert.ok(title.value.length > 40 && title.whole, `${width} px: the title "${title.value}" is cut`);
    const keys = await page.locator("#key-hint").evaluate(hint => ({ shown: !hint.hidden, whole: hint.scrollHeight <= hint.clientHeight + 1 }));
    assert.ok(keys.shown && keys.whole, `${width} px: the line of keys is cut`);
    // The demo's walker: its jump plotted, each series named on a line of its own above the plot, 12 px high.
    await page.click('#object-list li:has-text("walker")');
    const { show } = await call(page, "figures");
    const plot = await page.locator("#figure-plot").evaluate((canvas, series) => {
      const context = canvas.getContext("2d");
      const ratio = canvas.width / canvas.clientWidth;
      context.font = "11px system-ui, sans-serif";
      return series.map(({ name, unit, values }, line) => {
        const text = `${name} (${unit}), ${Math.min(0, ...values).toFixed(1)} to ${Math.max(0, ...values).toFixed(1)}`;
        // Where its ink may end: the text's end, but never past the canvas.
        const end = Math.min(4 + context.measureText(text).width, canvas.clientWidth - 4);
        const pixels = context.getImageData(0, Math.round(line * 12 * ratio), canvas.width, Math.round(12 * ratio)).data;
        let rightmost = -1;
        for (let i = 3; i < pixels.length; i += 4) if (pixels[i] > 0) rightmost = Math.max(rightmost, ((i - 3) / 4) % canvas.width);
        return { text, end, fits: 4 + context.measureText(text).width <= canvas.clientWidth - 4, rightmost: rightmost / ratio };
      });
    }, show.plot.series);
    assert.equal(plot.length, 2);
    for (const { text, end, fits, rightmost } of plot) {
      assert.ok(fits, `${width} px: "${text}" fits the plot's width`);
      assert.ok(rightmost > 40 && rightmost <= end + 2, `${width} px: "${text}" ends at ${end} px, ink reaches ${rightmost} px on its line`);
    }
    await closePage(page);
  }
});

// Drops files on the map as a person would from a file manager: the browser's drag events, carrying the files.
async function dropFiles(page, files) {
  const transfer = await page.evaluateHandle(files => {
    const data = new DataTransfer();
    for (const { name, bytes, type } of files) data.items.add(new File([new Uint8Array(bytes)], name, { type }));
    return data;
  }, files.map(({ name, bytes, type }) => ({ name, bytes: [...bytes], type })));
  for (const type of ["dragenter", "dragover"]) await page.dispatchEvent("#map", type, { dataTransfer: transfer });
  assert.ok(await page.isVisible("#drop-hint"), "the page says what a drop does");
  await page.dispatchEvent("#map", "drop", { dataTransfer: transfer });
  assert.ok(await page.isHidden("#drop-hint"));
}

test("a level file dropped on the page opens as Open opens it, its picture with it; a PNG alone becomes the scenery", async () => {
  const page = await openPage();
  const picture = png(40, 30, (x, y) => y >= 24);
  const level = JSON.stringify({ title: "Dropped", frames: 30, scenery: { picture: "floor.png" },
                                 objects: [{ name: "walker", plugin: "Vaulter", x: 10, y: 23, box: { width: 6, height: 12, hotX: 3, hotY: 11 } }] });
  await dropFiles(page, [{ name: "dropped.json", bytes: Buffer.from(level), type: "application/json" }, { name: "floor.png", bytes: picture, type: "image/png" }]);
  await page.waitForFunction(() => /^Opened/.test(window.playgroundTest.message()));
  assert.equal(await call(page, "message"), "Opened dropped.json with floor.png.");
  assert.equal(await page.textContent("#title"), "Dropped");
  assert.deepEqual([await call(page, "solidAt", 5, 25), await call(page, "solidAt", 5, 10)], [1, 0]);

  await dropFiles(page, [{ name: "wall.png", bytes: png(40, 30, x => x >= 30), type: "image/png" }]);
  await page.waitForFunction(() => /^Scenery from wall\.png/.test(window.playgroundTest.message()));
  await call(page, "settled");
  assert.deepEqual([await call(page, "solidAt", 35, 5), await call(page, "solidAt", 5, 25)], [1, 0]);
  assert.equal(await page.textContent("#title"), "Dropped", "the level stays, on the new scenery");

  await dropFiles(page, [{ name: "broken.json", bytes: Buffer.from("{ not a level"), type: "application/json" }]);
  await page.waitForFunction(() => /broken\.json/.test(window.playgroundTest.message()));
  assert.match(await call(page, "message"), /the current level is kept/);
  assert.equal(await page.textContent("#title"), "Dropped");
  await closePage(page);
});
