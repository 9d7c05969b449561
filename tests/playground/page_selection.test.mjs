// Several objects selected at once in the live page, with a real mouse and keyboard: Shift and Ctrl+click in the
// list and on the map, a box dragged with Shift on empty ground; a parameter, a direction and a goal changed in all
// of them in one undoable edit, the grid showing what they differ in as mixed and, for several movements, only what
// they share; Delete, duplicate and a drag acting on all.
import { before, after } from "node:test";
import assert from "node:assert/strict";
import { call, closePage, dragOnMap, levelOf, nativeTrack, openPage, startBrowser, stopBrowser, testUsing } from "./browser_page.mjs";

// The movements its tests and levels use: without one of them in the build, they are skipped.
const test = testUsing("Vaulter", "Wallhugger", "Wanderer");

before(startBrowser);
after(stopBrowser);

const WALKER_BOX = { width: 6, height: 12, hotX: 3, hotY: 11 };
const DIRS = { right: 0, left: 16 };

// Three walkers on a floor walled at both ends (256 x 64 px, the floor's top at y 56), and a mob above them.
function herd() {
  const row = (c, r) => (r >= 14 || c === 0 || c === 63 ? "#" : ".");
  const art = Array.from({ length: 16 }, (_, r) => Array.from({ length: 64 }, (_, c) => row(c, r)).join(""));
  const walker = (n, x, params) => ({ name: `walker ${n}`, plugin: "Vaulter", x, y: 55, box: WALKER_BOX, params });
  return {
    title: "herd", frames: 120, scenery: { cell: 4, art },
    objects: [
      walker(1, 30, { gravity: 10, initDirMask: ["right"], wallTurn: true }),
      walker(2, 80, { gravity: 14, initDirMask: ["left"], wallTurn: true }),
      walker(3, 130, { gravity: 10, initDirMask: ["right", "left"], wallTurn: false }),
      { name: "mob", plugin: "Wanderer", x: 200, y: 20, box: { width: 6, height: 6, hotX: 3, hotY: 3 }, events: [{ on: "collision", do: "bounce", backOut: true }] },
    ],
  };
}

const field = key => `#property-grid [data-property="${key}"]`;
const item = index => `#object-list li[data-index="${index}"]`;
// A set of directions as the level writes it (names or numbers), as numbers in order.
const dirSet = dirs => dirs.map(dir => DIRS[dir] ?? dir).sort((a, b) => a - b);

async function clickObject(page, x, y, modifiers = []) {
  const p = await call(page, "levelToClient", x, y);
  for (const key of modifiers) await page.keyboard.down(key);
  await page.mouse.click(p.x, p.y);
  for (const key of modifiers) await page.keyboard.up(key);
  await call(page, "settled");
}

async function undoByKeys(page) {
  await page.locator("#map").focus();
  await page.keyboard.press("Control+z");
  await call(page, "settled");
}

test("walkers taken with Shift+click in the list: a value they differ in shows as mixed, and a typed value or a ticked direction sets it in all, one undo each", async () => {
  const page = await openPage();
  assert.equal(await call(page, "setLevel", JSON.stringify(herd())), null);
  await page.click(item(0));
  await page.click(item(2), { modifiers: ["Shift"] });
  await call(page, "settled");
  assert.deepEqual(await call(page, "selection"), [0, 1, 2]);
  assert.match(await page.textContent("#selection-note"), /walker 1, walker 2 and walker 3, all Vaulters: a value they differ in shows as mixed/);
  assert.deepEqual([await page.inputValue(field("gravity")), await page.getAttribute(field("gravity"), "placeholder")], ["", "mixed"]);
  assert.equal(await page.inputValue(field("walkSpeed")), "8", "a value they share shows as it is");
  assert.equal(await page.$eval(field("wallTurn"), box => box.indeterminate), true);
  const boxes = await page.$$eval(`${field("initDirMask")} input`, inputs => inputs.map(input => [input.value, input.checked, input.indeterminate]));
  assert.deepEqual(boxes, [["0", false, true], ["16", false, true]], "neither direction is every walker's");

  await page.fill(field("gravity"), "20");
  await page.press(field("gravity"), "Enter");
  await call(page, "settled");
  let level = await levelOf(page);
  assert.deepEqual(level.objects.map(object => object.params?.gravity), [20, 20, 20, undefined], "the mob is not selected");
  assert.equal(await call(page, "undoLabel"), "Gravity of walker 1, walker 2 and walker 3");
  assert.equal(await page.inputValue(field("gravity")), "20");
  // The engine plays the edit: each walker's track is the native playground's for the level as saved.
  const text = await call(page, "level");
  for (const object of [0, 1]) assert.deepEqual(await call(page, "track", object), nativeTrack(text, object), `walker ${object + 1}`);

  await page.check(`${field("initDirMask")} input[value="0"]`);
  await call(page, "settled");
  level = await levelOf(page);
  assert.deepEqual(level.objects.slice(0, 3).map(object => dirSet(object.params.initDirMask)), [[0], [0, 16], [0, 16]],
                   "right put into each walker's own set; the left it had stays");
  await page.click(`${field("wallTurn")}`);
  await call(page, "settled");
  assert.deepEqual((await levelOf(page)).objects.slice(0, 3).map(object => object.params.wallTurn), [true, true, true]);

  await undoByKeys(page);
  await undoByKeys(page);
  level = await levelOf(page);
  assert.deepEqual(level.objects.slice(0, 3).map(object => dirSet(object.params.initDirMask)), [[0], [16], [0, 16]]);
  assert.deepEqual(level.objects.slice(0, 3).map(object => object.params.wallTurn), [true, true, false]);
  await undoByKeys(page);
  assert.deepEqual((await levelOf(page)).objects.map(object => object.params?.gravity), [10, 14, 10, undefined], "one undo for all three");
  assert.deepEqual(await call(page, "selection"), [0, 1, 2], "the undone edit's objects stay selected");
  await closePage(page);
});

test("objects of several movements, Ctrl+clicked on the map, show only the parameters they share, or say why there are none", async () => {
  const page = await openPage();
  const level = herd();
  level.objects = [level.objects[0], { name: "crawler", plugin: "Wallhugger", x: 100, y: 50, box: { width: 6, height: 6 } }, level.objects[3]];
  assert.equal(await call(page, "setLevel", JSON.stringify(level)), null);
  await clickObject(page, 30, 50);
  await clickObject(page, 103, 53, ["Control"]);
  assert.deepEqual(await call(page, "selection"), [0, 1]);
  const rows = () => page.$$eval("#property-grid [data-property]", nodes => nodes.map(node => node.dataset.property));
  assert.deepEqual(await rows(), ["initDirMask"], "the one row a walker and a crawler share");
  assert.deepEqual(await page.$$eval(`${field("initDirMask")} label`, labels => labels.map(label => label.textContent)), ["right", "left"],
                   "the directions both offer");
  assert.match(await page.textContent("#selection-note"), /the Vaulter and Wallhugger share this parameter/);
  await page.check(`${field("initDirMask")} input[value="16"]`);
  await call(page, "settled");
  const after = await levelOf(page);
  assert.deepEqual(dirSet(after.objects[0].params.initDirMask), [0, 16]);
  assert.deepEqual(dirSet(after.objects[1].params.initDirMask), [0, 8, 16, 24], "the crawler had left already, and keeps up and down");

  await clickObject(page, 200, 20, ["Control"]);
  assert.deepEqual(await call(page, "selection"), [0, 1, 2]);
  assert.deepEqual(await rows(), []);
  assert.match(await page.textContent("#selection-note"), /share no parameter\. Select objects of one movement to edit theirs together\./);
  await clickObject(page, 103, 53, ["Control"]);
  assert.deepEqual(await call(page, "selection"), [0, 2], "a second Ctrl+click takes it out");
  await clickObject(page, 30, 50);
  assert.deepEqual(await call(page, "selection"), [0], "a plain click selects one alone");
  assert.deepEqual(await rows(), ["walkSpeed", "gravity", "initDirMask", "wallTurn", "wallJump", "wallDistance", "holeTurn", "holeJump",
                                  "holeDistance", "holeTurnPriority", "jumpPower"]);
  await closePage(page);
});

test("a box dragged with Shift on empty ground selects what it touches; a drag, D and Delete act on all of them, each one undo", async () => {
  const page = await openPage();
  assert.equal(await call(page, "setLevel", JSON.stringify(herd())), null);
  const start = await levelOf(page);
  await page.keyboard.down("Shift");
  await dragOnMap(page, { x: 10, y: 30 }, { x: 100, y: 58 });
  await page.keyboard.up("Shift");
  await call(page, "settled");
  assert.deepEqual(await call(page, "selection"), [0, 1]);

  await dragOnMap(page, { x: 80, y: 50 }, { x: 100, y: 50 });
  await call(page, "settled");
  const moved = await levelOf(page);
  const dx = moved.objects[0].x - start.objects[0].x;
  assert.ok(dx >= 18 && dx <= 22, `moved ${dx} px`);
  assert.deepEqual(moved.objects.map((object, i) => object.x - start.objects[i].x), [dx, dx, 0, 0], "both by the same, the others not");
  assert.deepEqual(moved.objects.map(object => object.y), start.objects.map(object => object.y));
  await undoByKeys(page);
  assert.deepEqual((await levelOf(page)).objects, start.objects, "one undo puts both back");

  await page.keyboard.press("d");
  await call(page, "settled");
  assert.deepEqual((await levelOf(page)).objects.map(object => object.name), ["walker 1", "walker 4", "walker 2", "walker 5", "walker 3", "mob"]);
  assert.deepEqual(await call(page, "selection"), [1, 3], "the copies");
  await page.keyboard.press("Delete");
  await call(page, "settled");
  assert.equal(await call(page, "message"), "Deleted walker 4 and walker 5. Undo (Ctrl+Z) brings them back.");
  assert.deepEqual((await levelOf(page)).objects, start.objects);
  await undoByKeys(page);
  assert.equal((await levelOf(page)).objects.length, 6, "one undo brings both copies back");
  assert.deepEqual(await call(page, "selection"), [1, 3]);

  await page.focus(item(0));
  await page.keyboard.press("Control+a");
  await page.keyboard.press("Delete");
  await call(page, "settled");
  assert.match(await call(page, "message"), /Every object is selected, and a level keeps at least one/);
  assert.equal((await levelOf(page)).objects.length, 6);
  // A Shift+drag box on empty ground that touches nothing leaves the selection as it is; a click there, the object
  // shown alone.
  await page.keyboard.down("Shift");
  await dragOnMap(page, { x: 150, y: 10 }, { x: 190, y: 12 });
  await page.keyboard.up("Shift");
  assert.equal((await call(page, "selection")).length, 6);
  await clickObject(page, 160, 30);
  assert.deepEqual(await call(page, "selection"), [await call(page, "selected")]);
  await closePage(page);
});

test("a goal drawn with two walkers selected is given to both; moving it moves it in both; each is one undo", async () => {
  const page = await openPage();
  assert.equal(await call(page, "setLevel", JSON.stringify(herd())), null);
  await page.click(item(0));
  await page.click(item(1), { modifiers: ["Control"] });
  await page.click("[data-draw-goal=reach]");
  await dragOnMap(page, { x: 200.2, y: 30.2 }, { x: 239.8, y: 49.8 });
  await call(page, "settled");
  const goals = async () => (await levelOf(page)).objects.map(object => object.goals);
  const placed = [{ reach: { x: 200, y: 30, width: 40, height: 20 } }];
  assert.deepEqual(await goals(), [placed, placed, undefined, undefined]);
  assert.equal(await call(page, "undoLabel"), "add a reach goal to walker 1 and walker 2");
  await dragOnMap(page, { x: 220.5, y: 40.5 }, { x: 210.5, y: 36.5 });
  await call(page, "settled");
  const moved = [{ reach: { x: 190, y: 26, width: 40, height: 20 } }];
  assert.deepEqual(await goals(), [moved, moved, undefined, undefined]);
  await undoByKeys(page);
  assert.deepEqual(await goals(), [placed, placed, undefined, undefined]);
  await undoByKeys(page);
  assert.deepEqual(await goals(), [undefined, undefined, undefined, undefined]);
  await closePage(page);
});

test("the group typed for several selected objects is set in all in one edit: a new group is listed, one left with no member goes, and one of two movements is refused", async () => {
  const page = await openPage();
  const level = herd();
  const pen = { goals: [{ stayIn: { x: 8, y: 8, width: 240, height: 48 } }], tune: ["gravity"] };
  level.groups = { pen };
  level.objects[2].group = "pen";
  assert.equal(await call(page, "setLevel", JSON.stringify(level)), null);
  const groupField = "#object-group";
  const setGroup = async name => {
    await page.fill(groupField, name);
    await page.press(groupField, "Enter");
    await call(page, "settled");
  };
  const groupsOf = async () => {
    const now = await levelOf(page);
    return [now.objects.map(object => object.group), now.groups];
  };

  await page.click(item(0));
  await page.click(item(1), { modifiers: ["Control"] });
  await call(page, "settled");
  assert.deepEqual([await page.inputValue(groupField), await page.getAttribute(groupField, "placeholder")], ["", "none"]);
  await setGroup("herd");
  assert.deepEqual(await groupsOf(), [["herd", "herd", "pen", undefined], { pen, herd: {} }]);
  assert.equal(await call(page, "undoLabel"), "group herd for walker 1 and walker 2");
  // The native loader takes the level as saved, and plays it as the page does.
  const text = await call(page, "level");
  assert.deepEqual(await call(page, "track", 1), nativeTrack(text, 1));

  await page.click(item(2), { modifiers: ["Control"] });
  await call(page, "settled");
  assert.deepEqual([await page.inputValue(groupField), await page.getAttribute(groupField, "placeholder")], ["", "mixed"]);
  assert.deepEqual(await page.$$eval("#group-names option", options => options.map(option => option.value)), ["pen", "herd"]);
  await setGroup("herd");
  assert.deepEqual(await groupsOf(), [["herd", "herd", "herd", undefined], { herd: {} }], "pen had no member left");
  assert.equal(await call(page, "message"), "The group pen has no member left and is taken out of the level with its goals: Undo brings it back.");
  assert.equal(await page.inputValue(groupField), "herd");
  await undoByKeys(page);
  assert.deepEqual(await groupsOf(), [["herd", "herd", "pen", undefined], { pen, herd: {} }], "one undo brings pen back, its goals with it");
  await undoByKeys(page);
  assert.deepEqual(await groupsOf(), [[undefined, undefined, "pen", undefined], { pen }]);

  await page.click(item(2));
  await page.click(item(3), { modifiers: ["Control"] });
  await call(page, "settled");
  await setGroup("pen");
  await page.waitForFunction(() => /^That change was not applied/.test(window.playgroundTest.message()));
  assert.match(await call(page, "message"), /objects\[3\]\.group: the group "pen" holds Vaulter objects; a group's members share their movement, and this is a Wanderer/);
  await call(page, "settled");
  assert.deepEqual(await groupsOf(), [[undefined, undefined, "pen", undefined], { pen }]);
  assert.equal(await page.inputValue(groupField), "", "the field shows the selection's groups again");
  await setGroup("  ");
  assert.deepEqual(await groupsOf(), [[undefined, undefined, undefined, undefined], undefined], "no group for either, and no list left");
  await closePage(page);
});
