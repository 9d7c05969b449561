// The page's editing tools with a real mouse and keyboard: strokes without gaps, lines, rectangles and the
// bucket as single edits, the level pixel under the pointer, the warning for an object started in a wall, New
// level, a picture level saved by name and opened again with its picture, numbered duplicates, and the event
// row's back-out box taking the first click.
import { before, after } from "node:test";
import assert from "node:assert/strict";
import {
  call, closePage, levelOf, openPage, png, startBrowser, stopBrowser, testUsing,
} from "./browser_page.mjs";

// The movements its tests and levels use: without one of them in the build, they are skipped.
const test = testUsing("Vaulter", "Wanderer");

before(startBrowser);
after(stopBrowser);

const CELL = 4;

// A free map of `width` x `height` pixels in cells of 4, `solid` cells given as [column, row], and a walker.
function level({ width = 96, height = 64, solid = [], objects, title = "editing" } = {}) {
  const art = Array.from({ length: height / CELL }, (_, row) =>
    Array.from({ length: width / CELL }, (_, column) => (solid.some(([c, r]) => c === column && r === row) ? "#" : ".")).join(""));
  objects ??= [{ name: "walker", plugin: "Vaulter", x: 8, y: 11, box: { width: 6, height: 12, hotX: 3, hotY: 11 } }];
  return JSON.stringify({ title, frames: 60, scenery: { cell: CELL, art }, objects });
}

// The solid cells of a level's text (as Save writes it), each as "column,row" of cells of 4 pixels.
async function solidCells(page, columns, rows) {
  const { scenery } = await levelOf(page);
  const found = [];
  for (let row = 0; row < rows; ++row) {
    for (let column = 0; column < columns; ++column) {
      const x = column * CELL + 1, y = row * CELL + 1;
      if (scenery.art[Math.floor(y / scenery.cell)]?.[Math.floor(x / scenery.cell)] === "#") found.push(`${column},${row}`);
    }
  }
  return found;
}

async function drag(page, from, to, steps, modifiers = []) {
  const a = await call(page, "levelToClient", from.x, from.y), b = await call(page, "levelToClient", to.x, to.y);
  for (const key of modifiers) await page.keyboard.down(key);
  await page.mouse.move(a.x, a.y);
  await page.mouse.down();
  for (let i = 1; i <= steps; ++i) await page.mouse.move(a.x + (b.x - a.x) * i / steps, a.y + (b.y - a.y) * i / steps);
  await page.mouse.up();
  for (const key of modifiers) await page.keyboard.up(key);
}

async function clickAt(page, x, y) {
  const p = await call(page, "levelToClient", x, y);
  await page.mouse.click(p.x, p.y);
}

async function undoByKeys(page) {
  await page.locator("#map").focus();
  await page.keyboard.press("Control+z");
  await call(page, "settled");
}

test("a brisk diagonal drag paints every cell of the line, unbroken, as one undoable stroke", async () => {
  const page = await openPage();
  assert.equal(await call(page, "setLevel", level()), null);
  await page.click("input[name=tool][value=paint]");
  await page.selectOption("#cell", String(CELL));
  // Two mouse events for a line 15 cells across and 10 down.
  await drag(page, { x: 2, y: 2 }, { x: 58, y: 42 }, 2);
  await call(page, "settled");
  const painted = new Set(await solidCells(page, 24, 16));
  assert.ok(painted.has("0,0") && painted.has("14,10"), "both ends painted");
  // From the first cell, the painted ones joined by sides or corners reach the last.
  const reached = new Set(["0,0"]), queue = ["0,0"];
  while (queue.length) {
    const [c, r] = queue.shift().split(",").map(Number);
    for (let dc = -1; dc <= 1; ++dc) for (let dr = -1; dr <= 1; ++dr) {
      const key = `${c + dc},${r + dr}`;
      if (painted.has(key) && !reached.has(key)) { reached.add(key); queue.push(key); }
    }
  }
  assert.ok(reached.has("14,10"), `a gap in the stroke: painted ${[...painted].join(" ")}`);
  assert.equal(painted.size, 15, "one cell a column, as a line of cells has");
  await undoByKeys(page);
  assert.deepEqual(await solidCells(page, 24, 16), [], "Ctrl+Z takes the whole stroke back");
  await closePage(page);
});

test("a line and a rectangle are drawn by dragging and each undone by one Ctrl+Z; Alt erases", async () => {
  const page = await openPage();
  assert.equal(await call(page, "setLevel", level()), null);
  await page.selectOption("#cell", String(CELL));
  await page.click("input[name=tool][value=rectangle]");
  await drag(page, { x: 10, y: 10 }, { x: 30, y: 22 }, 5);
  await call(page, "settled");
  const rectangle = [];
  for (let row = 2; row <= 5; ++row) for (let column = 2; column <= 7; ++column) rectangle.push(`${column},${row}`);
  assert.deepEqual(await solidCells(page, 24, 16), rectangle, "cells 2 to 7 across, 2 to 5 down");
  await page.click("input[name=tool][value=line]");
  await drag(page, { x: 1, y: 50 }, { x: 90, y: 50 }, 3, ["Alt"]);
  await drag(page, { x: 6, y: 18 }, { x: 40, y: 18 }, 3, ["Alt"]);
  await call(page, "settled");
  assert.deepEqual(await solidCells(page, 24, 16), rectangle.filter(cell => !cell.endsWith(",4")), "the Alt line took row 4 out");
  await undoByKeys(page);
  await undoByKeys(page);
  assert.deepEqual(await solidCells(page, 24, 16), rectangle, "the erasing line undone in one step (and the one over free ground)");
  await undoByKeys(page);
  assert.deepEqual(await solidCells(page, 24, 16), [], "the rectangle undone in one step");
  await page.click("input[name=tool][value=line]");
  await drag(page, { x: 2, y: 62 }, { x: 94, y: 30 }, 4);
  await call(page, "settled");
  const line = await solidCells(page, 24, 16);
  assert.equal(line.length, 24, `one cell a column: ${line.join(" ")}`);
  assert.ok(line.includes("0,15") && line.includes("23,7"));
  await closePage(page);
});

// A level with a ring of walls round cells 4 to 9 across and 3 to 8 down, the bucket chosen: the ring's cells.
async function ringWithBucket(page) {
  const ring = [];
  for (let k = 3; k <= 10; ++k) ring.push([k, 2], [k, 9], [3, k - 1], [10, k - 1]);
  assert.equal(await call(page, "setLevel", level({ solid: ring })), null);
  const walls = await solidCells(page, 24, 16);
  await page.click("input[name=tool][value=fill]");
  return walls;
}

test("the bucket fills the ground inside a wall, not outside it, and one Ctrl+Z takes it back", async () => {
  const page = await openPage();
  const walls = await ringWithBucket(page);
  await clickAt(page, 25, 25);
  await page.waitForFunction(() => window.playgroundTest.undoLabel() === "fill");
  await call(page, "settled");
  const filled = await solidCells(page, 24, 16);
  const inside = [];
  for (let row = 2; row <= 9; ++row) for (let column = 3; column <= 10; ++column) inside.push(`${column},${row}`);
  assert.deepEqual(filled, inside, "the ring and all inside it solid, nothing outside");
  await clickAt(page, 25, 25);
  await page.waitForFunction(() => window.playgroundTest.undoLabel() === "clear a region");
  assert.deepEqual(await solidCells(page, 24, 16), [], "a click on solid ground frees the whole block it belongs to");
  await undoByKeys(page);
  assert.deepEqual(await solidCells(page, 24, 16), inside);
  await undoByKeys(page);
  assert.deepEqual(await solidCells(page, 24, 16), walls, "each fill undone in one step");
  await page.keyboard.press("Control+Shift+z");
  await call(page, "settled");
  assert.deepEqual(await solidCells(page, 24, 16), inside, "and done again");
  await page.keyboard.press("Control+Shift+z");
  await call(page, "settled");
  assert.deepEqual(await solidCells(page, 24, 16), []);
  await closePage(page);
});

test("a fill whose level changed before its region came back is given up with its message, and the next fill works", async () => {
  const page = await openPage();
  const walls = await ringWithBucket(page);
  await call(page, "holdCalls", "fillRegion");
  await clickAt(page, 25, 25);
  // A cell painted while the region is still to come.
  await page.click("input[name=tool][value=paint]");
  await clickAt(page, 81, 49);
  assert.equal(await call(page, "releaseCalls"), 1, "the fill waited for its region");
  await page.waitForFunction(() => /^The fill was given up/.test(window.playgroundTest.message()));
  await call(page, "settled");
  assert.deepEqual(await solidCells(page, 24, 16), [...walls, "20,12"], "the cell painted, nothing filled");
  assert.equal(await call(page, "undoLabel"), "paint");
  await page.click("input[name=tool][value=fill]");
  await clickAt(page, 25, 25);
  await page.waitForFunction(() => window.playgroundTest.undoLabel() === "fill");
  assert.equal(await call(page, "solidAt", 25, 25), 1, "a fill asked for afterwards is made");
  await closePage(page);
});

const pictureLevel = (picture, object) => JSON.stringify({ title: "on a picture", frames: 60, scenery: { picture }, objects: [object] });

async function openFiles(page, files) {
  await page.setInputFiles("#open-file", files.map(([name, buffer]) => ({ name, mimeType: name.endsWith(".png") ? "image/png" : "application/json", buffer })));
}

test("the bucket on the ground of a 4096 x 4096 picture is filled off the page's main thread, its timers running meanwhile, and is one edit", async () => {
  const page = await openPage();
  const side = 4096;
  const picture = png(side, side, (x, y) => x < 8 || y < 8 || x >= side - 8 || y >= side - 8 || (y > 3000 && x % 512 < 4));
  await openFiles(page, [["big.json", Buffer.from(pictureLevel("big.png", { name: "walker", plugin: "Vaulter", x: 100, y: 100, box: { width: 6, height: 12, hotX: 3, hotY: 11 } }))],
                         ["big.png", picture]]);
  await page.waitForFunction(() => /Opened big\.json/.test(window.playgroundTest.message()));
  await call(page, "settled");
  await page.click("input[name=tool][value=fill]");
  // A timer set as the button goes down, before the fill begins, and set again each time it runs until the fill
  // is an edit: it runs only while the page's main thread is free.
  await page.evaluate(() => {
    window.turnsDuringFill = 0;
    const turn = () => {
      if (window.playgroundTest.undoLabel() === "fill") return;
      ++window.turnsDuringFill;
      setTimeout(turn, 0);
    };
    addEventListener("pointerdown", () => setTimeout(turn, 0), { capture: true, once: true });
  });
  // The region is asked of the engine's worker, held back here: meanwhile the page's timer keeps running and
  // nothing is filled, so no part of the fill is done on the main thread before the worker answers.
  await call(page, "holdCalls", "fillRegion");
  await clickAt(page, 2000, 2000);
  await page.waitForFunction(() => window.turnsDuringFill >= 2);
  assert.equal(await call(page, "solidAt", 2000, 2000), 0, "nothing filled before the worker answered");
  assert.equal(await call(page, "releaseCalls"), 1, "the region asked of the engine's worker, once");
  await page.waitForFunction(() => window.playgroundTest.solidAt(2000, 2000) === 1);
  await call(page, "settled");
  assert.equal(await call(page, "solidAt", 100, 4000), 1, "the ground under the walls filled too");
  assert.equal(await call(page, "undoLabel"), "fill");
  await undoByKeys(page);
  assert.equal(await call(page, "solidAt", 2000, 2000), 0);
  assert.equal(await call(page, "solidAt", 4, 4), 1, "the frame stays");
  await closePage(page);
});

test("the coordinates beside the map are the level pixel under the mouse, at any zoom", async () => {
  const page = await openPage();
  assert.equal(await call(page, "setLevel", level({ solid: [[9, 5]] })), null);
  for (const [x, y, zoomIn, kind] of [[37.5, 21.5, 0, "solid"], [0.5, 63.5, 0, "free"], [-1.5, 10.5, 0, "outside"], [50.2, 30.7, 2, "free"]]) {
    for (let k = 0; k < zoomIn; ++k) await page.click("#zoom-in");
    await page.mouse.move(0, 0);
    const p = await call(page, "levelToClient", x, y);
    await page.mouse.move(p.x, p.y);
    await page.waitForFunction(() => /^x /.test(document.getElementById("cursor-position").textContent));
    assert.equal(await page.textContent("#cursor-position"), `x ${Math.floor(x)}, y ${Math.floor(y)} (${kind})`);
  }
  await closePage(page);
});

test("an object dropped into a wall is warned of beside its fields; moved out, the warning goes", async () => {
  const page = await openPage();
  const wall = [];
  for (let row = 0; row < 16; ++row) wall.push([12, row], [13, row]);
  assert.equal(await call(page, "setLevel", level({ solid: wall })), null);
  assert.equal(await page.isVisible("#start-warning"), false);
  await page.click("input[name=tool][value=select]");
  await drag(page, { x: 8, y: 5 }, { x: 52, y: 5 }, 6);
  await call(page, "settled");
  const dropped = (await levelOf(page)).objects[0];
  assert.ok(Math.abs(dropped.x - 52) <= 1, `dropped at x ${dropped.x}`);
  assert.equal(await page.isVisible("#start-warning"), true);
  assert.match(await page.textContent("#start-warning"), new RegExp(`^walker starts inside solid scenery: its box at \\(${dropped.x}, ${dropped.y}\\) covers \\d+ solid pixels`));
  await drag(page, { x: dropped.x, y: 5 }, { x: 80, y: 5 }, 6);
  await call(page, "settled");
  assert.equal(await page.isVisible("#start-warning"), false);
  await closePage(page);
});

test("New level: blank scenery of the size asked for, one object, nothing left of the old level; Ctrl+Z brings it back", async () => {
  const page = await openPage();
  const old = JSON.parse(level({ solid: [[1, 1]] }));
  old.seed = 9;
  old.objects[0].goals = [{ reach: { x: 0, y: 0, width: 8, height: 8 } }];
  old.objects.push({ name: "mob", plugin: "Wanderer", x: 40, y: 40, box: { width: 6, height: 6 } });
  assert.equal(await call(page, "setLevel", JSON.stringify(old)), null);
  // New level, in the header: Escape closes it unused; its size (the scenery's to begin with) typed, and Enter.
  await page.click("#new-level-menu summary");
  await page.waitForFunction(() => document.activeElement?.id === "new-level-width");
  await page.keyboard.press("Escape");
  assert.ok(!(await page.locator("#new-level-menu").evaluate(menu => menu.open)), "Escape closes the menu");
  assert.equal((await levelOf(page)).title, "editing");
  await page.click("#new-level-menu summary");
  await page.waitForFunction(() => document.activeElement?.id === "new-level-width");
  assert.deepEqual([await page.inputValue("#new-level-width"), await page.inputValue("#new-level-height")], ["96", "64"]);
  await page.keyboard.type("200");
  await page.keyboard.press("Tab");
  await page.keyboard.type("120");
  await page.keyboard.press("Enter");
  await call(page, "settled");
  assert.ok(!(await page.locator("#new-level-menu").evaluate(menu => menu.open)), "the menu closes once it has made the level");
  const fresh = await levelOf(page);
  assert.deepEqual(Object.keys(fresh).sort(), ["frames", "objects", "scenery"]);
  assert.equal(fresh.objects.length, 1);
  assert.equal(fresh.objects[0].goals, undefined);
  assert.equal(fresh.scenery.art.length * fresh.scenery.cell, 120);
  assert.equal(fresh.scenery.art[0].length * fresh.scenery.cell, 200);
  assert.ok(fresh.scenery.art.every(row => !row.includes("#")), "all free");
  assert.equal(await page.textContent("#title"), "Untitled level");
  await undoByKeys(page);
  const back = await levelOf(page);
  assert.deepEqual([back.title, back.seed, back.objects.length, back.objects[0].goals], ["editing", 9, 2, old.objects[0].goals]);
  await closePage(page);
});

test("a picture level is saved naming its picture, beside it, and opens again from both; links and messages say what they do", async () => {
  const page = await openPage();
  const picture = png(64, 48, (x, y) => y >= 40 || (x >= 30 && x < 34 && y >= 20));
  const walker = { name: "walker", plugin: "Vaulter", x: 8, y: 39, box: { width: 6, height: 12, hotX: 3, hotY: 11 } };
  await openFiles(page, [["mine.json", Buffer.from(pictureLevel("ground.png", walker))], ["ground.png", picture]]);
  await page.waitForFunction(() => /Opened mine\.json with ground\.png/.test(window.playgroundTest.message()));
  await call(page, "settled");
  const saved = async () => {
    const downloads = [];
    const both = new Promise(resolve => page.on("download", download => { if (downloads.push(download) === 2) resolve(); }));
    await page.click("#save-file");
    await page.waitForFunction(() => /^Saved /.test(window.playgroundTest.message()));
    await both;
    page.removeAllListeners("download");
    const files = {};
    for (const download of downloads) {
      const chunks = [];
      for await (const chunk of await download.createReadStream()) chunks.push(chunk);
      files[download.suggestedFilename()] = Buffer.concat(chunks);
    }
    return files;
  };
  const files = await saved();
  assert.deepEqual(Object.keys(files).sort(), ["ground.png", "mine.json"]);
  assert.deepEqual(JSON.parse(files["mine.json"]).scenery, { picture: "ground.png" });
  assert.ok(files["ground.png"].equals(picture), "the picture as it was opened");
  assert.match(await call(page, "message"), /^Saved mine\.json and the picture it names, ground\.png: /);

  await page.click("#copy-link");
  await page.waitForFunction(() => /cannot carry the picture ground\.png: it carries the scenery as text cells instead/.test(window.playgroundTest.message()));

  // Painted, the picture is written afresh from the scenery; opened again, both give the painted scenery.
  await page.click("input[name=tool][value=paint]");
  await page.selectOption("#cell", "4");
  await clickAt(page, 10, 10);
  await call(page, "settled");
  const painted = await saved();
  assert.match(await call(page, "message"), /written from the scenery as painted/);
  const again = await openPage();
  await openFiles(again, [["mine.json", painted["mine.json"]], ["ground.png", painted["ground.png"]]]);
  await again.waitForFunction(() => /Opened mine\.json/.test(window.playgroundTest.message()));
  await call(again, "settled");
  for (const [x, y, solid] of [[10, 10, 1], [8, 11, 1], [8, 12, 0], [31, 25, 1], [31, 15, 0], [5, 44, 1], [50, 30, 0]]) {
    assert.equal(await call(again, "solidAt", x, y), solid, `pixel ${x}, ${y}`);
  }
  assert.deepEqual((await call(again, "track", 0)).slice(-1), (await call(page, "track", 0)).slice(-1), "it plays as it did");

  // An edit the level format refuses, and a broken file, are told of by their file's name.
  await again.fill("#level-fields input[aria-label=frames]", "0");
  await again.press("#level-fields input[aria-label=frames]", "Enter");
  await again.waitForFunction(() => /^That change was not applied: mine\.json/.test(window.playgroundTest.message()));
  await again.setInputFiles("#open-file", { name: "broken.json", mimeType: "application/json", buffer: Buffer.from(JSON.stringify({ ...walker, frames: 0 })) });
  await again.waitForFunction(() => /broken\.json/.test(window.playgroundTest.message()));
  assert.doesNotMatch(await call(again, "message"), /level\.json/);
  await closePage(again);
  await closePage(page);
});

test("a duplicate takes the next free number of its name", async () => {
  const page = await openPage();
  const mob = n => ({ name: `wanderer ${n}`, plugin: "Wanderer", x: 10 * n, y: 20, box: { width: 6, height: 6 } });
  assert.equal(await call(page, "setLevel", level({ objects: [mob(1), mob(3), { ...mob(5), name: "walker" }] })), null);
  const names = async () => (await levelOf(page)).objects.map(object => object.name);
  await page.locator("#map").focus();
  for (const [select, expected] of [[0, "wanderer 2"], [1, "wanderer 4"], [2, "wanderer 5"], [5, "walker 2"]]) {
    await page.click(`#object-list li:nth-child(${select + 1})`);
    await page.locator("#map").focus();
    await page.keyboard.press("d");
    await call(page, "settled");
    assert.equal((await names())[select + 1], expected, `a copy of ${(await names())[select]}`);
  }
  assert.equal(new Set(await names()).size, 7, "no two named alike");
  await closePage(page);
});

test("after an event's action is chosen, the first click on its back-out box counts", async () => {
  const page = await openPage();
  const mob = { name: "mob", plugin: "Wanderer", x: 40, y: 30, box: { width: 6, height: 6 }, events: [{ on: "collision", do: "bounce", backOut: true }] };
  assert.equal(await call(page, "setLevel", level({ objects: [mob] })), null);
  const events = async () => (await levelOf(page)).objects[0].events;
  for (const [key, action, backOut] of [["ArrowUp", "stop", false], ["ArrowDown", "bounce", true], ["ArrowUp", "stop", false]]) {
    const backOutBox = page.locator("#event-list label:has(input[type=checkbox])");
    await backOutBox.scrollIntoViewIfNeeded();
    await page.focus("#event-list select[aria-label=action]");
    const box = await backOutBox.boundingBox();
    await page.mouse.move(box.x + 6, box.y + box.height / 2);
    await page.keyboard.press(key);
    // The button goes down as the action is taken and comes up once the page has shown it, as a hand's does.
    await page.mouse.down();
    await call(page, "settled");
    await page.mouse.up();
    await call(page, "settled");
    assert.deepEqual((await events())[0], { on: "collision", do: action, backOut }, `after choosing ${action}`);
  }
  await closePage(page);
});
