// The page's keys in its fields, with real mouse and keyboard: Ctrl+Z in a number field undoes the page's edits
// (after taking back what was typed there and not yet entered) and Ctrl+Shift+Z / Ctrl+Y redo them; Escape puts
// a field back; changing an object's movement is one edit, and changing it back brings its parameters back.
import { before, after } from "node:test";
import assert from "node:assert/strict";
import { call, closePage, levelOf, openPage, startBrowser, stopBrowser, testLevel, testUsing } from "./browser_page.mjs";

// The movements its tests and levels use: without one of them in the build, they are skipped.
const test = testUsing("Vaulter", "Wallhugger");

before(startBrowser);
after(stopBrowser);

const walkerLevel = testLevel("walker_floor.json");
const parameter = key => `#property-grid [data-property="${key}"]`;
const objectField = key => `#object-fields [data-field="${key}"]`;

// Clicks into a field, types over what it shows, and enters it.
async function typeInto(page, selector, text, enter = true) {
  await page.click(selector, { clickCount: 3 });
  await page.keyboard.type(text);
  if (enter) await page.keyboard.press("Enter");
  await call(page, "settled");
}

const walker = async page => (await levelOf(page)).objects[0];

test("Ctrl+Z in a number field undoes the page's edits, wherever they were made, and Ctrl+Shift+Z and Ctrl+Y redo them", async () => {
  const page = await openPage();
  assert.equal(await call(page, "setLevel", walkerLevel), null);
  await typeInto(page, objectField("x"), "80");
  await typeInto(page, parameter("walkSpeed"), "12");
  assert.deepEqual([(await walker(page)).x, (await walker(page)).params.walkSpeed], [80, 12]);

  // The focus stays in the speed's field throughout.
  await page.keyboard.press("Control+z");
  await call(page, "settled");
  assert.equal((await walker(page)).params.walkSpeed, undefined, "the speed typed is undone");
  assert.equal(await page.inputValue(parameter("walkSpeed")), "8", "and the field shows the level's value again");
  await page.keyboard.press("Control+z");
  await call(page, "settled");
  assert.equal((await walker(page)).x, 20, "the next Ctrl+Z undoes the edit before, made in another field");
  assert.equal(await page.inputValue(objectField("x")), "20");
  assert.equal(await page.inputValue(parameter("walkSpeed")), "8", "the field the keys were pressed in is left alone");
  await page.keyboard.press("Control+Shift+Z");
  await call(page, "settled");
  assert.equal((await walker(page)).x, 80);
  await page.keyboard.press("Control+y");
  await call(page, "settled");
  assert.equal((await walker(page)).params.walkSpeed, 12);
  assert.equal(await page.inputValue(parameter("walkSpeed")), "12");

  // Leaving the field commits nothing: it shows what the level holds.
  const undoLabel = await call(page, "undoLabel");
  await page.keyboard.press("Tab");
  await call(page, "settled");
  assert.equal(await call(page, "undoLabel"), undoLabel, "no edit was made by leaving the field");
  assert.deepEqual([(await walker(page)).x, (await walker(page)).params.walkSpeed], [80, 12]);

  // What was typed and not entered goes first, all at once; the page's edits stay.
  await typeInto(page, parameter("walkSpeed"), "30", false);
  await page.keyboard.press("Control+z");
  assert.equal(await page.inputValue(parameter("walkSpeed")), "12", "the typing is taken back");
  await call(page, "settled");
  assert.deepEqual([(await walker(page)).x, (await walker(page)).params.walkSpeed], [80, 12], "and no edit undone");
  await page.keyboard.press("Control+z");
  await call(page, "settled");
  assert.equal((await walker(page)).params.walkSpeed, undefined, "then the page's edit");
  await closePage(page);
});

test("Escape in a field puts back what it held, and leaving it then changes nothing", async () => {
  const page = await openPage();
  assert.equal(await call(page, "setLevel", walkerLevel), null);
  const before = await call(page, "level");
  for (const [selector, typed, held] of [[parameter("jumpPower"), "99", "32"], [objectField("name"), "runner", "walker"],
                                         [objectField("y"), "7", "39"]]) {
    await typeInto(page, selector, typed, false);
    assert.equal(await page.inputValue(selector), typed);
    await page.keyboard.press("Escape");
    assert.equal(await page.inputValue(selector), held, `${selector}: Escape put back ${held}`);
    await page.keyboard.press("Tab");
    await call(page, "settled");
    assert.equal(await call(page, "level"), before, `${selector}: leaving the field made no edit`);
  }
  // In a field that holds what it shows, Escape dismisses the message as anywhere else.
  await page.click("#delete");
  await page.waitForSelector("#message:not([hidden])");
  await page.click(parameter("walkSpeed"));
  await page.keyboard.press("Escape");
  await page.waitForSelector("#message[hidden]", { state: "attached" });
  await closePage(page);
});

test("a changed movement is one edit, and changing it back brings back the parameters it had", async () => {
  const page = await openPage();
  assert.equal(await call(page, "setLevel", walkerLevel), null);
  await typeInto(page, parameter("walkSpeed"), "12");
  await page.click(parameter("wallJump"));
  await call(page, "settled");
  const tuned = (await walker(page)).params;
  assert.deepEqual([tuned.walkSpeed, tuned.wallJump], [12, true]);

  await page.focus(objectField("plugin"));
  await page.keyboard.press("ArrowDown");
  await call(page, "settled");
  const crawler = await walker(page);
  assert.equal(crawler.plugin, "Wallhugger");
  assert.equal(crawler.params.rotateDir, "right", "a movement it never had starts as a new object of it does");
  await page.keyboard.press("ArrowUp");
  await call(page, "settled");
  assert.deepEqual(await walker(page), { ...crawler, plugin: "Vaulter", params: tuned }, "its walker's parameters are back");
  assert.equal(await page.inputValue(parameter("walkSpeed")), "12");

  // Each change is one step of the history, the focus still on the list.
  await page.keyboard.press("Control+z");
  await call(page, "settled");
  assert.deepEqual((await walker(page)).plugin, "Wallhugger");
  await page.keyboard.press("Control+z");
  await call(page, "settled");
  assert.deepEqual((await walker(page)).params, tuned);
  await page.keyboard.press("Control+z");
  await call(page, "settled");
  assert.equal((await walker(page)).params.wallJump ?? false, false, "the third undo takes back the tick before the changes");
  await closePage(page);
});
