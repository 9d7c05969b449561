// New objects added on the map with the mouse do the one thing their names promise, from where they are dropped,
// with their hot spot on the pixel under the pointer: a walker walks one way whatever the level's seed, a crawler
// sets off towards the nearest surface and then follows it, without a direction to untick.
import { before, after } from "node:test";
import assert from "node:assert/strict";
import { call, closePage, levelOf, openPage, startBrowser, stopBrowser, testUsing } from "./browser_page.mjs";

// The movements its tests and levels use: without one of them in the build, they are skipped.
const test = testUsing("Vaulter", "Wallhugger");

before(startBrowser);
after(stopBrowser);

// A room of 160 x 120 pixels, walls 8 thick, with a pillar standing in its middle: nothing to walk on but the
// floor, the pillar's top and the walls.
const room = JSON.stringify({
  title: "An empty room",
  frames: 240,
  seed: 1,
  scenery: { cell: 8, art: ["####################", ...Array.from({ length: 13 }, (_, row) => (row >= 9 ? "#........##........#" : "#..................#")), "####################"] },
  objects: [{ name: "mob", plugin: "Wanderer", x: 24, y: 24, box: { width: 6, height: 6, hotX: 3, hotY: 3 }, params: { moveSpeed: 0 } }],
});

async function addAt(page, plugin, x, y) {
  await page.click("input[name=tool][value=add]");
  await page.selectOption("#add-plugin", plugin);
  // The middle of the level pixel (x, y).
  const spot = await call(page, "levelToClient", x + 0.5, y + 0.5);
  await page.mouse.click(spot.x, spot.y);
  await call(page, "settled");
  return (await levelOf(page)).objects.at(-1);
}

test("a new crawler sets off towards the nearest surface from where it is dropped, and then follows it", async () => {
  const page = await openPage();
  assert.equal(await call(page, "setLevel", room), null);
  // Its box of 6 x 6 hangs from its hot spot at its top left corner.
  const drops = [
    { at: [12, 60], towards: 16, why: "the left wall, 5 px off" },
    { at: [146, 60], towards: 0, why: "the right wall, 1 px off" },
    { at: [30, 10], towards: 8, why: "the ceiling, 3 px off" },
    { at: [40, 100], towards: 24, why: "the floor, 7 px off" },
    { at: [64, 90], towards: 0, why: "the pillar, 3 px to its right" },
  ];
  for (const { at: [x, y], towards, why } of drops) {
    const crawler = await addAt(page, "Wallhugger", x, y);
    assert.deepEqual([crawler.x, crawler.y], [x, y], "its hot spot on the pixel clicked");
    assert.deepEqual(crawler.params.initDirMask, [towards], `dropped at (${x}, ${y}): towards ${why}`);
    const ticked = await page.locator('#property-grid [data-property="initDirMask"] input:checked').evaluateAll(boxes => boxes.map(box => Number(box.value)));
    assert.deepEqual(ticked, [towards], "the grid shows the one direction ticked");
  }

  const level = await levelOf(page);
  for (const [k, { at: [x, y], towards }] of drops.entries()) {
    const index = level.objects.length - drops.length + k;
    const track = await call(page, "track", index);
    assert.equal(track[0].dir, towards, `the crawler dropped at (${x}, ${y}) sets off towards it`);
    const places = new Set(track.slice(120).map(({ x: px, y: py }) => `${px},${py}`));
    assert.ok(places.size > 60, `then keeps going along the outline (${places.size} places in its last 120 frames)`);
    await page.click(`#object-list li[data-index='${index}']`);
    await call(page, "seek", 240);
    const attached = (await call(page, "objectState", index)).state.find(field => field.name === "attached");
    assert.equal(attached.text, "has touched a surface and follows it");
  }
  await closePage(page);
});

test("a new walker walks one way whatever the seed, from its hot spot at the pointer", async () => {
  const page = await openPage();
  assert.equal(await call(page, "setLevel", room), null);
  const walker = await addAt(page, "Vaulter", 20, 90);
  assert.deepEqual([walker.x, walker.y], [20, 90], "its feet, its hot spot, on the pixel clicked");
  const index = (await levelOf(page)).objects.length - 1;
  for (const seed of ["1", "2", "3", "4"]) {
    await page.click('#level-fields [data-field="seed"]', { clickCount: 3 });
    await page.keyboard.type(seed);
    await page.keyboard.press("Enter");
    // It drops to the floor and walks on towards the pillar 50 px to its right, which it turns at by frame 30.
    const walked = (await call(page, "track", index)).slice(0, 25);
    assert.ok(walked.every(at => at.dir === 0), `seed ${seed}: it walks right`);
    assert.ok(walked.every((at, f) => f === 0 || at.x >= walked[f - 1].x), `seed ${seed}: it never steps back`);
    assert.ok(walked.at(-1).x - 20 >= 20, `seed ${seed}: it walked ${walked.at(-1).x - 20} px`);
  }
  await closePage(page);
});
