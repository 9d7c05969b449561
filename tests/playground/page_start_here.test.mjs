// "Start from here" in the live page, with a real mouse and keyboard: at a paused frame, where the selected objects
// are and the way a walker faces become their start in one undoable edit, and the level plays from there as the
// native playground plays the level saved; a mob, whose direction set is each phase's, keeps its set and says why.
import { before, after } from "node:test";
import assert from "node:assert/strict";
import { call, closePage, levelOf, nativeTrack, openPage, startBrowser, stopBrowser, testUsing } from "./browser_page.mjs";

// The movements its tests and levels use: without one of them in the build, they are skipped.
const test = testUsing("Vaulter", "Wanderer");

before(startBrowser);
after(stopBrowser);

// A walker turning at the walls of a corridor 256 px long (its floor's top at y 56), and a mob above it.
function corridor() {
  const art = Array.from({ length: 16 }, (_, r) => Array.from({ length: 64 }, (_, c) => (r >= 14 || c <= 1 || c >= 62 ? "#" : ".")).join(""));
  return {
    title: "corridor", frames: 400, seed: 5, scenery: { cell: 4, art },
    objects: [
      { name: "walker", plugin: "Vaulter", x: 40, y: 55, box: { width: 6, height: 12, hotX: 3, hotY: 11 },
        params: { initDirMask: ["right"], wallTurn: true } },
      { name: "mob", plugin: "Wanderer", x: 120, y: 20, box: { width: 6, height: 6, hotX: 3, hotY: 3 },
        params: { moveDir: ["right", "up", "left", "down"] }, events: [{ on: "collision", do: "bounce", backOut: true }] },
    ],
  };
}

const dirSet = dirs => dirs.map(dir => ({ right: 0, up: 8, left: 16, down: 24 })[dir] ?? dir).sort((a, b) => a - b);

// From frame 0 to `frame` by the keys: Shift+→ ten at a time, → one at a time.
async function stepTo(page, frame) {
  await page.locator("#map").focus();
  await page.keyboard.press("Home");
  for (let k = 0; k < Math.floor(frame / 10); ++k) await page.keyboard.press("Shift+ArrowRight");
  for (let k = 0; k < frame % 10; ++k) await page.keyboard.press("ArrowRight");
  await call(page, "settled");
  assert.equal(await call(page, "frame"), frame);
}

test("at a paused frame, a walker's position and the way it faces there become its start in one edit, and it plays on from there", async () => {
  const page = await openPage();
  const level = corridor();
  level.objects.pop();
  assert.equal(await call(page, "setLevel", JSON.stringify(level)), null);
  const text = await call(page, "level");
  const track = await call(page, "track", 0);
  const turned = track.findIndex(at => at.dir === 16);
  assert.ok(turned > 0, "it turns at the wall");
  const frame = turned + 23;
  await stepTo(page, frame);
  assert.equal(await page.textContent("#start-here"), `Start from frame ${frame}`);
  await page.click("#start-here");
  await call(page, "settled");

  const there = track[frame];
  const started = (await levelOf(page)).objects[0];
  assert.deepEqual([started.x, started.y, dirSet(started.params.initDirMask)], [there.x, there.y, [16]]);
  assert.equal(started.params.wallTurn, true, "its other settings stay");
  assert.equal(await call(page, "frame"), 0, "the page shows the new start");
  const replayed = await call(page, "track", 0);
  assert.deepEqual(replayed[0], there, "frame 0 is where it was, facing left");
  assert.deepEqual(replayed, nativeTrack(await call(page, "level"), 0), "and plays as the native playground plays the level saved");
  assert.match(await call(page, "message"), new RegExp(`^From frame ${frame}: walker at \\(${there.x}, ${there.y}\\) facing left\\. Speed, a jump under way`));
  assert.equal(await call(page, "undoLabel"), `start walker from frame ${frame}`);

  await page.locator("#map").focus();
  await page.keyboard.press("Control+z");
  assert.equal(await call(page, "level"), text, "one undo puts the start back");
  await closePage(page);
});

test("several selected start from the frame together; a mob keeps its phases' directions and says so; playing or at frame 0 there is nothing to start from", async () => {
  const page = await openPage();
  assert.equal(await call(page, "setLevel", JSON.stringify(corridor())), null);
  const button = page.locator("#start-here");
  assert.equal(await button.isDisabled(), true, "at frame 0");
  assert.match(await button.getAttribute("title"), /frame 0 is where it starts/);
  await page.click("#object-list li[data-index='0']");
  await page.click("#object-list li[data-index='1']", { modifiers: ["Control"] });
  const tracks = [await call(page, "track", 0), await call(page, "track", 1)];
  await stepTo(page, 90);
  assert.equal(await button.textContent(), "Start these 2 from frame 90");
  await page.locator("#map").focus();
  await page.keyboard.press("Space");
  // The button is drawn disabled on the page's next frame once play has started: waited for while it plays.
  await page.waitForFunction(() => window.playgroundTest.playing() && document.getElementById("start-here").disabled);
  assert.match(await button.getAttribute("title"), /pause at the frame to start from/);
  await page.keyboard.press("Space");
  await call(page, "settled");
  const frame = await call(page, "frame");
  const mobBefore = (await levelOf(page)).objects[1];
  await button.click();
  await call(page, "settled");

  const [walker, mob] = (await levelOf(page)).objects;
  assert.deepEqual([walker.x, walker.y], [tracks[0][frame].x, tracks[0][frame].y]);
  assert.deepEqual(dirSet(walker.params.initDirMask), [tracks[0][frame].dir]);
  assert.deepEqual([mob.x, mob.y], [tracks[1][frame].x, tracks[1][frame].y]);
  assert.deepEqual(mob.params, mobBefore.params, "the mob's set of directions is each phase's: kept as it was");
  assert.match(await call(page, "message"), /mob's movement takes a new direction each phase, so only its position is kept/);
  assert.equal(await call(page, "undoLabel"), `start walker and mob from frame ${frame}`);
  await closePage(page);
});
