// Where objects go inside solid scenery, in the live page: the frames the page marks are the ones the rule gives
// for the native playground's frames, for every object; the map draws the trail red there; the first time the
// document's object goes inside, a message names it, the frame and the "ghost" key, and an edit does not bring
// it back; a ghost's going inside is marked but not told of.
import { before, after } from "node:test";
import assert from "node:assert/strict";
import { call, closePage, dragOnMap, nativeData, openPage, startBrowser, stopBrowser, testLevel, testUsing } from "./browser_page.mjs";
import { insideFrames, spansOf } from "../engine/proposal_runs.mjs";

const test = testUsing("Vaulter");

before(startBrowser);
after(stopBrowser);

// The hopper's own settings walk it through the wall; the mole, a ghost, stands in the ground.
function wallWithMole() {
  const level = JSON.parse(testLevel("tuning/wall.json"));
  level.objects.push({ name: "mole", plugin: "Vaulter", x: 150, y: 53, box: { width: 3, height: 10, hotX: 1, hotY: 9 },
                       ghost: true, params: { initDirMask: ["left"] } });
  return JSON.stringify(level);
}

async function mapPixel(page, x, y) {
  const point = await call(page, "levelToClient", x, y);
  return page.evaluate(({ x, y }) => {
    const canvas = document.getElementById("map");
    const box = canvas.getBoundingClientRect();
    const ratio = canvas.width / box.width;
    return [...canvas.getContext("2d").getImageData(Math.round((x - box.left) * ratio), Math.round((y - box.top) * ratio), 1, 1).data.slice(0, 3)];
  }, point);
}

test("inside solid: every object's frames marked as the rule gives them, the trail red, one message for the object that is no ghost", async () => {
  const text = wallWithMole();
  const data = nativeData(text);
  const expected = [0, 1].map(i => spansOf(insideFrames(data, i)));
  assert.ok(expected[0].length > 0 && expected[1].length > 0, "the fixture has both objects go inside solid");

  const page = await openPage();
  assert.equal(await call(page, "setLevel", text), null);
  await call(page, "settled");
  const shown = await call(page, "insideSolid");
  assert.deepEqual(shown.spans, expected);
  const [first, last] = expected[0][0];
  assert.match(shown.strip, new RegExp(`hopper: ${first}-${last}`));
  assert.match(shown.strip, /mole: /);
  const message = await call(page, "message");
  assert.match(message, new RegExp(`^hopper goes inside solid scenery at frame ${first}:`));
  assert.match(message, /"ghost"/);
  assert.doesNotMatch(message, /mole/);

  // The whole trail shown, at the level's end: where the hopper was inside the wall, its trail is red.
  await page.selectOption("#trail", "-1");
  await page.click("#scrub");
  await page.keyboard.press("End");
  await call(page, "settled");
  const middle = Math.floor((first + last) / 2);
  const at = data.frames[middle][0];
  const [r, g, b] = await mapPixel(page, at.x + 0.5, at.y + 0.5);
  assert.ok(r > 180 && g < 60 && b < 80, `the trail inside the wall is red: ${[r, g, b]}`);

  // Told once: the message dismissed, an edit that leaves the hopper going through the wall says nothing more.
  await page.click("#dismiss-message");
  await page.focus("#scrub");
  await page.keyboard.press("Home");
  await call(page, "settled");
  await dragOnMap(page, { x: 150, y: 50 }, { x: 158, y: 50 });
  await call(page, "settled");
  assert.equal(JSON.parse(await call(page, "level")).objects[1].x, 158, "the mole was moved");
  assert.ok((await call(page, "insideSolid")).spans[0].length > 0);
  assert.doesNotMatch(await call(page, "message"), /inside solid/);
  await closePage(page);
});
