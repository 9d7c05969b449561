// Compare that explains, in the live page with a real mouse and keyboard: each variant's figures beside the
// object's, measured by the engine as the object's own are; each variant's name on the map beside its ghost, apart
// from the others' and off the object; variants edited in place, each edit in the undo history with the rest, and
// none of them written into the level.
import { before, after } from "node:test";
import assert from "node:assert/strict";
import { call, closePage, levelOf, openPage, startBrowser, stopBrowser, testLevel, testUsing } from "./browser_page.mjs";

// The movements its tests and levels use: without one of them in the build, they are skipped.
const test = testUsing("Vaulter");

const walkerLevel = testLevel("walker_floor.json");

before(startBrowser);
after(stopBrowser);

const variant = k => `#variants details:nth-child(${k})`;
const inVariant = (k, key) => `${variant(k)} [data-property="${key}"]`;

async function typeInto(page, selector, value) {
  await page.fill(selector, value);
  await page.press(selector, "Enter");
  await call(page, "settled");
}

async function openVariant(page, k) {
  await page.click(`${variant(k)} summary`);
  await call(page, "settled");
}

// The compare's table: its column heads and, by figure, each column's cell as shown.
async function figureTable(page) {
  return page.$eval("#compare-figures", table => ({
    heads: [...table.querySelectorAll("thead th")].slice(1).map(th => th.firstChild.textContent),
    rows: Object.fromEntries([...table.querySelectorAll("tbody tr")].map(tr => [tr.dataset.key, [...tr.querySelectorAll("td")].map(td => ({
      text: td.firstChild.textContent, marked: td.classList.contains("marked"), share: td.querySelector(".share")?.textContent ?? null,
    }))])),
  }));
}

// The selected object's own figures, as the engine measured them: by figure, its text.
async function ownFigures(page) {
  const { answer } = await call(page, "figures");
  return Object.fromEntries(answer.measures.map(measure => [measure.key, measure.text]));
}

test("each variant's figures stand beside the object's, as the engine measures the object with the variant's params", async () => {
  const page = await openPage();
  assert.equal(await call(page, "setLevel", walkerLevel), null);
  const own = await ownFigures(page);
  await page.click("#add-variant");
  await page.click("#add-variant");
  await openVariant(page, 1);
  await typeInto(page, inVariant(1, "jumpPower"), "50");
  await openVariant(page, 2);
  await typeInto(page, inVariant(2, "walkSpeed"), "14");
  const table = await figureTable(page);
  assert.deepEqual(table.heads, ["walker", "Jump Pow 50", "Speed 14"]);
  assert.deepEqual(Object.keys(table.rows), Object.keys(own), "a row for each of the object's figures");
  for (const [key, text] of Object.entries(own)) assert.equal(table.rows[key][0].text, text, `the object's ${key}`);

  // The object given each variant's params has exactly the figures the variant's column shows.
  for (const [column, key, value] of [[1, "jumpPower", "50"], [2, "walkSpeed", "14"]]) {
    await typeInto(page, `#property-grid [data-property="${key}"]`, value);
    const measured = await ownFigures(page);
    for (const [figure, text] of Object.entries(measured)) assert.equal(table.rows[figure][column].text, text, `${table.heads[column]}: ${figure}`);
    await page.locator("#map").focus();
    await page.keyboard.press("Control+z");
    await call(page, "settled");
  }
  // What a variant changes is marked by how far; what it leaves is not.
  const changed = Object.values(table.rows).filter(cells => cells[1].marked);
  assert.ok(changed.length > 0, "a stronger jump changes some of the jump's figures");
  for (const cells of Object.values(table.rows)) {
    assert.equal(cells[1].marked, cells[1].text !== cells[0].text, `marked only where it differs: ${JSON.stringify(cells)}`);
    assert.equal(cells[0].marked, false, "the object's own column is what the others are measured against");
  }
  assert.match(changed[0][1].share, /^(\+\d+ %|−\d+ %|×[\d.]+|differs)$/);
  await closePage(page);
});

test("each variant's name stands on the map beside its ghost, apart from the others' and off the object, in its colour", async () => {
  const page = await openPage();
  assert.equal(await call(page, "setLevel", walkerLevel), null);
  await page.click("#add-variant");
  await page.click("#add-variant");
  await openVariant(page, 1);
  await typeInto(page, inVariant(1, "jumpPower"), "50");
  await openVariant(page, 2);
  await page.check(inVariant(2, "holeJump"));
  await call(page, "settled");
  const names = await page.$$eval("#variants summary", summaries => summaries.map(summary => summary.textContent.split(": ")[0]));
  const colours = (await call(page, "colourSets")).variants;
  const overlaps = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  // At frame 0 the ghosts stand where the object does; later they have parted.
  for (const frame of [0, 60]) {
    await call(page, "seek", frame);
    const labels = await call(page, "ghostLabels");
    assert.deepEqual(labels.map(label => label.text), names, `frame ${frame}: named as the panel names them`);
    assert.ok(!overlaps(labels[0].box, labels[1].box), `frame ${frame}: the two names apart`);
    const at = (await call(page, "track", 0))[frame];
    const corner = await call(page, "levelToClient", at.x - 3, at.y - 11), far = await call(page, "levelToClient", at.x + 3, at.y + 1);
    const map = await page.locator("#map").boundingBox();
    const object = { x: corner.x - map.x, y: corner.y - map.y, width: far.x - corner.x, height: far.y - corner.y };
    for (const label of labels) assert.ok(!overlaps(label.box, object), `frame ${frame}: ${label.text} off the object`);
    // Drawn: each name's backing box is edged in its variant's colour.
    const edges = await page.evaluate(boxes => {
      const context = document.getElementById("map").getContext("2d");
      return boxes.map(({ x, y, height }) => Array.from(context.getImageData(Math.floor(x) - 2, Math.floor(y + height / 2), 4, 1).data));
    }, labels.map(label => label.box));
    labels.forEach(({ k, text }, i) => {
      const want = [1, 3, 5].map(n => parseInt(colours[k].slice(n, n + 2), 16));
      const pixels = [0, 1, 2, 3].map(p => edges[i].slice(p * 4, p * 4 + 3));
      assert.ok(pixels.some(rgb => rgb.every((v, c) => Math.abs(v - want[c]) <= 8)), `frame ${frame}: ${text} edged in ${colours[k]}, found ${JSON.stringify(pixels)}`);
    });
  }
  await closePage(page);
});

test("variants are edits: added, changed in place (a slider's drag one edit) and removed, each undone and redone by keys; the level file holds none", async () => {
  const page = await openPage();
  assert.equal(await call(page, "setLevel", walkerLevel), null);
  const text = await call(page, "level");
  const summary = () => page.textContent(`${variant(1)} summary`);
  await page.click("#add-variant");
  await call(page, "settled");
  assert.equal(await call(page, "undoLabel"), "add variant 1 of walker");
  await openVariant(page, 1);
  await typeInto(page, inVariant(1, "jumpPower"), "50");
  assert.equal(await call(page, "undoLabel"), "Jump Pow of variant 1 of walker");
  const slider = await page.locator(`${variant(1)} [data-slider="gravity"]`).boundingBox();
  const y = slider.y + slider.height / 2;
  await page.mouse.move(slider.x + 4, y);
  await page.mouse.down();
  for (let k = 1; k <= 6; ++k) await page.mouse.move(slider.x + 4 + k * slider.width / 12, y);
  await page.mouse.up();
  await call(page, "settled");
  assert.match(await summary(), /^Gravity \d+, Jump Pow 50: /);
  assert.equal(await call(page, "level"), text, "the level file holds no variant");

  await page.locator("#map").focus();
  const steps = [[/^Jump Pow 50: /, "the whole drag"], [/^same as the object: /, "the typed value"]];
  for (const [name, what] of steps) {
    await page.keyboard.press("Control+z");
    await call(page, "settled");
    assert.match(await summary(), name, `one undo takes back ${what}`);
  }
  await page.keyboard.press("Control+z");
  await call(page, "settled");
  assert.equal(await page.locator("#variants details").count(), 0, "the variant's adding undone");
  for (let k = 0; k < 3; ++k) await page.keyboard.press("Control+y");
  await call(page, "settled");
  assert.match(await summary(), /^Gravity \d+, Jump Pow 50: /, "redone, drag and all");
  assert.equal(await page.inputValue(inVariant(1, "jumpPower")), "50", "its grid shows the value redone");

  // Deleting the object takes its variants with it; undoing that brings them back.
  await page.keyboard.press("d");
  await call(page, "settled");
  await page.click("#object-list li[data-index='0']");
  await page.keyboard.press("Delete");
  await call(page, "settled");
  assert.equal(await page.locator("#variants details").count(), 0);
  await page.keyboard.press("Control+z");
  await call(page, "settled");
  assert.match(await summary(), /^Gravity \d+, Jump Pow 50: /);
  await page.click(`${variant(1)} button:text("remove")`);
  await call(page, "settled");
  assert.equal(await page.locator("#variants details").count(), 0);
  assert.equal(await call(page, "undoLabel"), "remove variant 1 of walker");
  await closePage(page);
});
