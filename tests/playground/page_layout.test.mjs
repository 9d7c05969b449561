// The live page's layout and its live numbers, with real mouse and keyboard: the figures beside the parameters,
// nothing wrapped or clipped at 1024 px, the wheel, messages over the page, the compass of directions, off-map
// markers, sliders that re-run the level as they are dragged and undo as one edit, values kept other than typed
// said so, defaults and summaries, compare colours and names, and a clip of the map as WebM.
import { before, after } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import {
  call, closePage, levelOf, openPage, pageUrl, startBrowser, stopBrowser, testLevel, testUsing,
} from "./browser_page.mjs";

// The movements its tests and levels use: without one of them in the build, they are skipped.
const test = testUsing("Vaulter", "Wallhugger", "Wanderer");

before(startBrowser);
after(stopBrowser);

const walkerLevel = testLevel("walker_floor.json");
const field = key => `#property-grid [data-property="${key}"]`;
const inside = (inner, outer) => inner.left >= outer.left - 0.5 && inner.right <= outer.right + 0.5 &&
                                 inner.top >= outer.top - 0.5 && inner.bottom <= outer.bottom + 0.5;
const rectOf = (page, selector) => page.locator(selector).first().evaluate(node => node.getBoundingClientRect().toJSON());

async function selectByName(page, name) {
  await page.click(`#object-list li:has-text("${name}")`);
  await call(page, "settled");
}

test("at 1366 x 768 the figures and every parameter are on screen together, without scrolling, for each movement", async () => {
  const page = await openPage(pageUrl, 1366, 768);
  await call(page, "settled");
  for (const name of ["walker", "crawler", "mob"]) {
    await selectByName(page, name);
    const seen = await page.evaluate(() => ({
      scrolled: [window.scrollY, ...[...document.querySelectorAll(".inspector-column")].map(column => column.scrollTop)],
      viewport: { left: 0, top: 0, right: innerWidth, bottom: innerHeight },
      figures: document.getElementById("figures").getBoundingClientRect().toJSON(),
      grid: document.getElementById("property-grid").getBoundingClientRect().toJSON(),
      figuresText: document.getElementById("figures").textContent,
    }));
    assert.ok(seen.scrolled.every(top => top === 0), `${name}: nothing scrolled (${seen.scrolled})`);
    assert.match(seen.figuresText, /px\/s/, `${name}: its figures are shown`);
    assert.ok(seen.grid.height > 50, `${name}: its parameters are shown`);
    assert.ok(inside(seen.figures, seen.viewport), `${name}: the figures at ${JSON.stringify(seen.figures)}`);
    assert.ok(inside(seen.grid, seen.viewport), `${name}: the parameters at ${JSON.stringify(seen.grid)}`);
  }
  await closePage(page);
});

test("at 1024 px the header is one line and every number field shows its whole value", async () => {
  const page = await openPage(pageUrl, 1024, 768);
  await call(page, "settled");
  for (const name of ["walker", "mob"]) {
    await selectByName(page, name);
    const layout = await page.evaluate(() => {
      const header = document.querySelector("header.top");
      const tops = [...header.children].map(child => Math.round(child.getBoundingClientRect().top + child.getBoundingClientRect().height / 2));
      const clipped = [...document.querySelectorAll("input[type=number]")]
        // A pixel over is rounding (scrollWidth rounds a fractional width up, clientWidth down); a digit cut off is
        // several.
        .filter(input => input.offsetParent !== null && input.scrollWidth > input.clientWidth + 1)
        .map(input => `${input.getAttribute("aria-label") ?? input.id}: ${input.value} (${input.scrollWidth} > ${input.clientWidth})`);
      return { middles: [...new Set(tops)], height: header.getBoundingClientRect().height, clipped };
    });
    assert.ok(layout.height < 50, `the header is ${layout.height} px high`);
    assert.ok(Math.max(...layout.middles) - Math.min(...layout.middles) <= 2, "the header's parts stand on one line");
    assert.deepEqual(layout.clipped, [], `with ${name} selected`);
  }
  await closePage(page);
});

test("the wheel over the map scrolls the page; Ctrl+wheel, or the wheel once the map has focus, zooms", async () => {
  const page = await openPage(pageUrl, 1024, 768);
  await call(page, "settled");
  const map = await rectOf(page, "#map");
  const scale = await call(page, "scale");
  // Whether the page kept each wheel from scrolling, as seen after its own handlers; and where a scroll ended.
  await page.evaluate(() => {
    window.wheelsKept = [];
    addEventListener("wheel", event => window.wheelsKept.push(event.defaultPrevented));
    window.nextScrollEnd = () => new Promise(resolve => document.addEventListener("scrollend", () => resolve(scrollY), { once: true }));
    window.scrollEnded = window.nextScrollEnd();
  });
  await page.mouse.move(map.left + map.width / 2, map.top + 100);
  await page.mouse.wheel(0, 240);
  assert.ok(await page.evaluate(() => window.scrollEnded) > 0, "the plain wheel scrolled the page");
  assert.equal(await call(page, "scale"), scale, "the plain wheel left the zoom alone");
  await page.evaluate(() => { window.scrollEnded = window.nextScrollEnd(); scrollTo({ top: 0, behavior: "instant" }); });
  assert.equal(await page.evaluate(() => window.scrollEnded), 0);
  await page.keyboard.down("Control");
  await page.mouse.wheel(0, -120);
  await page.keyboard.up("Control");
  await page.waitForFunction(before => window.playgroundTest.scale() > before, scale);
  assert.deepEqual(await page.evaluate(() => window.wheelsKept), [false, true], "Ctrl+wheel zoomed and did not scroll");
  assert.equal(await page.evaluate(() => window.scrollY), 0);
  const zoomed = await call(page, "scale");
  await page.focus("#map");
  await page.mouse.wheel(0, 120);
  await page.waitForFunction(before => window.playgroundTest.scale() < before, zoomed);
  assert.deepEqual(await page.evaluate(() => window.wheelsKept), [false, true, true], "a wheel over the focused map is kept from scrolling");
  await closePage(page);
});

test("a message floats over the page, moves nothing and is dismissed by its button or Escape", async () => {
  const page = await openPage(pageUrl, 1366, 768);
  await call(page, "settled");
  const before = await rectOf(page, "#map");
  await page.click("#delete");
  await page.waitForSelector("#message:not([hidden])");
  assert.match(await call(page, "message"), /Deleted walker/);
  assert.deepEqual(await rectOf(page, "#map"), before, "the map stays where it was");
  await page.click("#dismiss-message");
  await page.waitForSelector("#message[hidden]", { state: "attached" });
  assert.equal(await call(page, "message"), "");
  assert.deepEqual(await rectOf(page, "#map"), before);
  await page.click("#delete");
  await page.waitForSelector("#message:not([hidden])");
  await page.keyboard.press("Escape");
  await page.waitForSelector("#message[hidden]", { state: "attached" });
  await closePage(page);
});

test("a mob's directions stand where they point, inside its panel at every width, and a tick there is an edit", async () => {
  for (const width of [1024, 1366, 1920]) {
    const page = await openPage(pageUrl, width, 800);
    await call(page, "settled");
    await selectByName(page, "mob");
    const dirs = page.locator(field("moveDir"));
    const panel = await dirs.evaluate(node => node.closest(".panel").getBoundingClientRect().toJSON());
    const boxes = await dirs.locator("label").evaluateAll(labels => labels.map(label => ({
      name: label.textContent, value: Number(label.querySelector("input").value), rect: label.getBoundingClientRect().toJSON() })));
    assert.equal(boxes.length, 8, `${width} px: a box for each of the 8 directions the editor offers`);
    for (const { name, rect } of boxes) assert.ok(inside(rect, panel), `${width} px: ${name} outside the panel`);
    const overlapping = boxes.some((a, i) => boxes.some((b, j) => j > i && a.rect.left < b.rect.right && b.rect.left < a.rect.right &&
                                                                  a.rect.top < b.rect.bottom && b.rect.top < a.rect.bottom));
    assert.ok(!overlapping, `${width} px: the boxes do not overlap`);
    const at = value => boxes.find(box => box.value === value).rect;
    assert.ok(at(8).bottom <= at(0).top && at(0).bottom <= at(24).top, "up above right above down");
    assert.ok(at(16).right <= at(8).left && at(8).right <= at(0).left, "left, up and right from left to right");
    if (width === 1366) {
      const up = dirs.locator('input[value="8"]');
      const ticked = await up.isChecked();
      await up.click();
      const moveDir = (await levelOf(page)).objects[3].params.moveDir;
      assert.equal(moveDir.includes(8), !ticked, `the click ${ticked ? "took direction 8 out" : "put direction 8 in"}`);
      assert.equal(await up.isChecked(), !ticked);
    }
    await closePage(page);
  }
});

test("objects off the map are marked once per cluster at the edge, with labels that never cover each other", async () => {
  const level = JSON.parse(walkerLevel);
  const mob = (name, x, y) => ({ name, plugin: "Wanderer", x, y, box: { width: 6, height: 6, hotX: 3, hotY: 3 }, params: { moveSpeed: 0 } });
  level.objects.push(...Array.from({ length: 5 }, (_, k) => mob(`left ${k}`, -40, 10 + k)),
                     mob("above", 100, -60), mob("above too", 104, -80), mob("corner", 400, -60));
  const page = await openPage();
  assert.equal(await call(page, "setLevel", JSON.stringify(level)), null);
  await call(page, "seek", 0);
  const markers = await call(page, "offMapMarkers");
  const clusterOf = name => markers.find(marker => marker.objects.includes(level.objects.findIndex(object => object.name === name)));
  assert.equal(clusterOf("left 0").objects.length, 5, "the five at the left edge are one marker");
  assert.match(clusterOf("left 0").text, /^5 objects/);
  assert.equal(markers.reduce((sum, marker) => sum + marker.objects.length, 0), 8, "every object off the map is marked");
  for (const [i, a] of markers.entries()) {
    for (const b of markers.slice(i + 1)) {
      const apart = a.box.x + a.box.width <= b.box.x || b.box.x + b.box.width <= a.box.x ||
                    a.box.y + a.box.height <= b.box.y || b.box.y + b.box.height <= a.box.y;
      assert.ok(apart, `"${a.text}" covers "${b.text}"`);
    }
  }
  await closePage(page);
});

test("dragging a parameter's slider re-runs the level as it goes, and one Ctrl+Z takes the whole drag back", async () => {
  const page = await openPage();
  assert.equal(await call(page, "setLevel", walkerLevel), null);
  const before = await call(page, "track", 0);
  const undoBefore = await call(page, "undoLabel");
  const figuresBefore = await page.textContent("#figures");
  const slider = await page.locator('#property-grid [data-slider="walkSpeed"]').boundingBox();
  const y = slider.y + slider.height / 2;
  await page.mouse.move(slider.x + 4, y);
  await page.mouse.down();
  for (let k = 1; k <= 8; ++k) await page.mouse.move(slider.x + 4 + k * (slider.width / 3) / 8, y);
  const during = await levelOf(page);
  assert.ok(during.objects[0].params.walkSpeed > 8, "the drag changed the speed before the button came up");
  assert.notDeepEqual(await call(page, "track", 0), before, "the trail follows the drag");
  assert.match(await page.textContent("#figures"), new RegExp(`walks ${during.objects[0].params.walkSpeed * 7.5} px/s`),
               `the figures follow the drag (before it: ${figuresBefore})`);
  for (let k = 1; k <= 8; ++k) await page.mouse.move(slider.x + 4 + slider.width / 3 + k * (slider.width / 3) / 8, y);
  await page.mouse.up();
  const dragged = (await levelOf(page)).objects[0].params.walkSpeed;
  assert.ok(dragged > during.objects[0].params.walkSpeed);
  assert.equal(await page.inputValue(field("walkSpeed")), String(dragged), "the field shows the dragged value");
  await page.keyboard.press("Control+z");
  const undone = await levelOf(page);
  assert.equal(undone.objects[0].params.walkSpeed ?? 8, 8, "one undo took the whole drag back");
  assert.deepEqual(await call(page, "track", 0), before);
  assert.equal(await call(page, "undoLabel"), undoBefore, "what is left to undo is what was there before the drag");
  await closePage(page);
});

test("a value kept other than typed says what it was kept at", async () => {
  const page = await openPage();
  assert.equal(await call(page, "setLevel", walkerLevel), null);
  const max = Number(await page.getAttribute(field("jumpPower"), "max"));
  const min = Number(await page.getAttribute(field("jumpPower"), "min"));
  for (const { typed, kept, says } of [
    { typed: "99999999", kept: max, says: `kept at ${max}: the editor offers ${min} to ${max}` },
    { typed: "3.5", kept: 3, says: "kept at 3: the editor takes whole numbers" },
  ]) {
    await page.fill(field("jumpPower"), typed);
    await page.press(field("jumpPower"), "Enter");
    assert.equal((await levelOf(page)).objects[0].params.jumpPower, kept);
    assert.equal(await page.inputValue(field("jumpPower")), String(kept), `the field shows ${kept}, not ${typed}`);
    assert.match(await call(page, "message"), new RegExp(says.replace(/[.]/g, "\\.")));
    assert.equal(await page.textContent('#property-grid [data-note="jumpPower"]'), says, "said beside the field too");
  }
  await closePage(page);
});

test("each row goes back to its default, even one above the editor's range; its summary shows on hover and focus", async () => {
  const page = await openPage();
  await call(page, "settled");
  await selectByName(page, "mob");
  const max = Number(await page.getAttribute(field("moveTime"), "max"));
  assert.ok(max < 90, `the editor offers up to ${max}, below the default`);
  assert.equal(await page.inputValue(field("moveTime")), "40");
  await page.click('#property-grid [data-reset="moveTime"]');
  assert.equal((await levelOf(page)).objects[3].params.moveTime ?? 90, 90);
  assert.equal(await page.inputValue(field("moveTime")), "90");
  assert.ok(await page.isDisabled('#property-grid [data-reset="moveTime"]'), "at its default the row offers no way back");
  await page.click("#undo");
  assert.equal((await levelOf(page)).objects[3].params.moveTime, 40);

  const help = "#property-grid .property-help";
  await page.locator("#property-grid label", { hasText: "move time" }).hover();
  assert.equal(await page.textContent(help), "move time: length of a moving phase (default 90)");
  await page.focus(field("moveSpeed"));
  assert.equal(await page.textContent(help), "Speed: speed while moving (default 4)");
  await closePage(page);
});

test("compare: ghost colours from a set of their own, variants named by what they change, panels left open stay open", async () => {
  const page = await openPage();
  const sets = await call(page, "colourSets");
  const rgb = hex => [1, 3, 5].map(i => parseInt(hex.slice(i, i + 2), 16));
  const distance = (a, b) => Math.hypot(...rgb(a).map((v, i) => v - rgb(b)[i]));
  for (const [k, variant] of sets.variants.entries()) {
    for (const [name, set] of Object.entries(sets)) {
      for (const [j, other] of set.entries()) {
        if (name === "variants" && j === k) continue;
        assert.ok(distance(variant, other) > 80, `variant colour ${variant} is too close to ${name} ${other}`);
      }
    }
  }

  assert.equal(await call(page, "setLevel", walkerLevel), null);
  await page.click("#add-variant");
  await page.click("#add-variant");
  const summary = k => page.textContent(`#variants details:nth-child(${k}) summary`);
  await call(page, "settled");
  assert.match(await summary(1), /^same as the object: /);
  await page.click("#variants details:nth-child(1) summary");
  const first = `#variants details:nth-child(1)`;
  await page.fill(`${first} [data-property="jumpPower"]`, "50");
  await page.press(`${first} [data-property="jumpPower"]`, "Enter");
  await page.fill(`${first} [data-property="gravity"]`, "8");
  await page.press(`${first} [data-property="gravity"]`, "Enter");
  await page.check(`${first} [data-property="wallTurn"]`);
  await call(page, "compareParts");
  assert.match(await summary(1), /^Gravity 8, WallTurn on, Jump Pow 50: /);
  assert.ok(await page.locator(first).evaluate(node => node.open), "the panel opened stays open through three edits");
  assert.ok(!(await page.locator("#variants details:nth-child(2)").evaluate(node => node.open)), "the other stays closed");
  await page.fill(field("walkSpeed"), "12");
  await page.press(field("walkSpeed"), "Enter");
  await call(page, "compareParts");
  assert.ok(await page.locator(first).evaluate(node => node.open), "and through an edit of the object itself");
  assert.match(await summary(1), /^Speed 8, Gravity 8, WallTurn on, Jump Pow 50: /, "named against the object as it now is");
  await page.click(`${first} summary`);
  await call(page, "settled");
  assert.ok(!(await page.locator(first).evaluate(node => node.open)), "closed when the user closes it");
  await closePage(page);
});

test("ten clicks on a number field's up arrow while playing add ten", async () => {
  const level = JSON.parse(walkerLevel);
  level.frames = 20000;
  level.objects.push(...Array.from({ length: 40 }, (_, k) => ({ ...level.objects[0], name: `walker ${k}`, x: 30 + k * 5 })));
  const page = await openPage();
  assert.equal(await call(page, "setLevel", JSON.stringify(level)), null);
  await page.fill(field("walkSpeed"), "12");
  await page.press(field("walkSpeed"), "Enter");
  await call(page, "settled");
  await page.locator(field("walkSpeed")).scrollIntoViewIfNeeded();
  const box = await page.locator(field("walkSpeed")).boundingBox();
  await page.click("#play");
  for (let k = 0; k < 10; ++k) await page.mouse.click(box.x + box.width - 6, box.y + box.height / 4);
  await page.click("#play");
  assert.equal((await levelOf(page)).objects[0].params.walkSpeed, 22);
  await call(page, "settled");
  assert.equal(await page.inputValue(field("walkSpeed")), "22");
  await closePage(page);
});

test("Export clip records the map over a frame range as a WebM download", async () => {
  const page = await openPage();
  assert.equal(await call(page, "setLevel", walkerLevel), null);
  await page.fill("#clip-from", "10");
  await page.fill("#clip-to", "70");
  const [download] = await Promise.all([page.waitForEvent("download"), page.click("#export-clip")]);
  assert.equal(download.suggestedFilename(), "a-walker-on-a-long-floor-frames-10-70.webm");
  const bytes = readFileSync(await download.path());
  assert.ok(bytes.length > 1000, `${bytes.length} bytes`);
  assert.deepEqual([...bytes.subarray(0, 4)], [0x1a, 0x45, 0xdf, 0xa3], "a Matroska/WebM file");
  assert.match(await call(page, "message"), /Saved a-walker-on-a-long-floor-frames-10-70\.webm \(61 frames/);
  assert.equal(await call(page, "frame"), 0, "the frame looked at before comes back");

  await page.fill("#clip-from", "70");
  await page.fill("#clip-to", "10");
  await page.click("#export-clip");
  assert.match(await call(page, "message"), /from a frame to a later one/);
  await closePage(page);
});
