// The live page (dist/playground.html, built by `cmake --workflow --preset wasm`) in headless Chromium, opened
// from the file system: editing, the property grid, the keys, the layout, shared links and files, and the page the
// command-line playground's --replay writes. Where the page claims what a movement does, the native playground
// (build/native, `cmake --workflow --preset native`) says what it must be.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { tmpdir } from "node:os";
import { deflateRawSync } from "node:zlib";
import { fileURLToPath, pathToFileURL } from "node:url";
import { chromium } from "playwright-core";

const here = fileURLToPath(new URL(".", import.meta.url));
const root = join(here, "../..");
const pagePath = process.env.PLAYGROUND_PAGE ?? join(root, "dist/playground.html");
const playground = process.env.PLAYGROUND ?? join(root, "build/native/playground/playground");
const pageUrl = pathToFileURL(pagePath).href;
const walkerLevel = readFileSync(join(here, "levels/walker_floor.json"), "utf8");

let work, browser;

before(async () => {
  for (const [path, how] of [[pagePath, "cmake --workflow --preset wasm"], [playground, "cmake --workflow --preset native"]]) {
    if (!existsSync(path)) throw new Error(`${path} is missing: build it with ${how}`);
  }
  work = mkdtempSync(join(tmpdir(), "page-test-"));
  browser = await chromium.launch({ executablePath: "/usr/bin/chromium" });
});

after(async () => {
  await browser?.close();
  if (work) rmSync(work, { recursive: true, force: true });
});

// A fresh page at `url`, ready for the test interface; its script errors, and anything it asks of the network, fail
// the test that opened it.
async function openPage(url = pageUrl, width = 1366, height = 800) {
  const page = await browser.newPage({ viewport: { width, height } });
  page.errors = [];
  page.on("pageerror", error => page.errors.push(error.message));
  page.fetched = [];
  page.on("request", request => { if (!/^(file|data|blob):/.test(request.url())) page.fetched.push(request.url()); });
  await page.goto(url);
  await page.waitForFunction(() => window.playgroundTest, null, { timeout: 20000 });
  return page;
}

async function closePage(page) {
  assert.deepEqual(page.errors, [], "script errors in the page");
  assert.deepEqual(page.fetched, [], "the page fetched from the network");
  await page.close();
}

const call = (page, name, ...args) => page.evaluate(([name, args]) => window.playgroundTest[name](...args), [name, args]);
const levelOf = async page => JSON.parse(await call(page, "level"));

// The native playground's frames for a level text: [{x, y, dir}] of one object.
function nativeTrack(text, object) {
  const level = join(work, `level-${Math.random().toString(36).slice(2)}.json`);
  writeFileSync(level, text);
  execFileSync(playground, [level, "--data", level + ".data"], { stdio: "pipe" });
  return JSON.parse(readFileSync(level + ".data", "utf8")).frames.map(frame => {
    const { x, y, dir } = frame[object];
    return { x, y, dir };
  });
}

const firstTurn = track => track.findIndex(at => at.dir !== track[0].dir);

async function dragOnMap(page, from, to, steps = 6) {
  const a = await call(page, "levelToClient", from.x, from.y), b = await call(page, "levelToClient", to.x, to.y);
  await page.mouse.move(a.x, a.y);
  await page.mouse.down();
  for (let i = 1; i <= steps; ++i) await page.mouse.move(a.x + (b.x - a.x) * i / steps, a.y + (b.y - a.y) * i / steps);
  await page.mouse.up();
}

test("a wall painted in front of a walker and WallTurn ticked make it turn where the native playground does", async () => {
  const page = await openPage();
  assert.equal(await call(page, "setLevel", walkerLevel), null);
  assert.equal(firstTurn(await call(page, "track", 0)), -1, "on open floor the walker never turns");

  await page.click("input[name=tool][value=paint]");
  await page.selectOption("#cell", "4");
  await dragOnMap(page, { x: 121.5, y: 21.5 }, { x: 121.5, y: 38.5 });
  const painted = await levelOf(page);
  assert.equal(painted.scenery.cell, 4);
  const wallColumn = painted.scenery.art.map(row => row[30]).join("");
  assert.equal(wallColumn, ".....#######", "cells 5 to 9 of column 30 painted, the floor kept");
  assert.equal(painted.scenery.art.slice(0, 10).join("").replace(/\./g, ""), "#####", "nothing else painted");
  assert.equal(firstTurn(await call(page, "track", 0)), -1, "without WallTurn the walker does not turn");

  await page.check('#property-grid [data-property="wallTurn"]');
  const ticked = await levelOf(page);
  assert.equal(ticked.objects[0].params.wallTurn, true);
  const native = nativeTrack(JSON.stringify(ticked), 0);
  const turn = firstTurn(native);
  assert.ok(turn > 0, "natively the walker turns at the painted wall");
  assert.ok(native[turn].x < 120, "it turns before it reaches the wall");
  assert.deepEqual(await call(page, "track", 0), native, "the page's walker goes where the native one goes, frame by frame");
  assert.equal(firstTurn(await call(page, "track", 0)), turn);
  await closePage(page);
});

test("an edit re-runs the level and keeps the frame shown", async () => {
  const page = await openPage();
  await call(page, "setLevel", walkerLevel);
  await call(page, "seek", 60);
  const before = await call(page, "objectState", 0);
  await page.fill('#property-grid [data-property="walkSpeed"]', "16");
  await page.press('#property-grid [data-property="walkSpeed"]', "Enter");
  assert.equal((await levelOf(page)).objects[0].params.walkSpeed, 16);
  assert.equal(await call(page, "frame"), 60);
  const after = await call(page, "objectState", 0);
  assert.notEqual(after.x, before.x);
  assert.deepEqual({ x: after.x, y: after.y }, (({ x, y }) => ({ x, y }))(nativeTrack(await call(page, "level"), 0)[60]));
  await closePage(page);
});

test("the selected object's probes are drawn in colours no object has", async () => {
  const page = await openPage();
  const distances = await page.evaluate(() => OBJECT_COLOURS.flatMap(object => Object.entries(PROBE_COLOURS).map(([name, probe]) => {
    const rgb = hex => [1, 3, 5].map(i => parseInt(hex.slice(i, i + 2), 16));
    const [a, b] = [rgb(object), rgb(probe)];
    return { object, name, distance: Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]) };
  })));
  for (const { object, name, distance } of distances) assert.ok(distance > 100, `${object} is too close to the ${name} probe`);
  await closePage(page);
});

test("the layout: no horizontal scrolling, the inspector beside the map from 1280 px", async () => {
  for (const width of [820, 1024, 1280, 1366, 1920]) {
    const page = await openPage(pageUrl, width, 800);
    const layout = await page.evaluate(() => ({
      scroll: document.documentElement.scrollWidth,
      map: document.getElementById("map").getBoundingClientRect().toJSON(),
      inspector: document.querySelector(".inspector").getBoundingClientRect().toJSON(),
    }));
    assert.ok(layout.scroll <= width, `${width} px: the page is ${layout.scroll} px wide`);
    const beside = layout.inspector.left >= layout.map.right && layout.inspector.top < layout.map.bottom;
    assert.equal(beside, width >= 1280, `${width} px: inspector ${beside ? "beside" : "below"} the map`);
    if (width === 1366) {
      await call(page, "seek", 150);
      mkdirSync(join(root, "docs"), { recursive: true });
      await page.screenshot({ path: join(root, "docs/playground.png") });
    }
    await closePage(page);
  }
});

test("the keys work whatever has focus, except inside text fields", async () => {
  const page = await openPage();
  const focusCases = ["#object-list li[aria-selected=true]", "#scrub", "#step-forward", "#speed", "#follow", "#map"];
  for (const target of focusCases) {
    await call(page, "seek", 10);
    await page.focus(target);
    await page.keyboard.press("ArrowRight");
    assert.equal(await call(page, "frame"), 11, `${target}: right arrow steps forward`);
    await page.keyboard.press("ArrowLeft");
    await page.keyboard.press("ArrowLeft");
    assert.equal(await call(page, "frame"), 9, `${target}: left arrow steps back`);
    await page.keyboard.press(" ");
    assert.equal(await call(page, "playing"), true, `${target}: space plays`);
    await page.keyboard.press(" ");
    assert.equal(await call(page, "playing"), false, `${target}: space pauses`);
    const selected = await call(page, "selected");
    await page.keyboard.press("ArrowDown");
    assert.equal(await call(page, "selected"), selected + 1, `${target}: down arrow selects the next object`);
    await page.keyboard.press("ArrowUp");
    assert.equal(await page.inputValue("#speed"), "1", `${target}: the speed stays`);
    assert.equal(await page.isChecked("#follow"), false, `${target}: space ticks no check box`);
  }
  await call(page, "seek", 10);
  await page.focus("#object-fields input[type=text]");
  await page.keyboard.press("ArrowRight");
  await page.keyboard.press(" ");
  assert.equal(await call(page, "frame"), 10, "in a text field the arrows move the caret");
  assert.equal(await call(page, "playing"), false, "in a text field space is a space");
  await closePage(page);
});

const hostileTitle = "A <!--<script> title </script> & <b>bold</b>";
const hostileName = "</script><script>window.hacked = 1</script><!--";
const hostileLevel = JSON.stringify({ ...JSON.parse(walkerLevel), title: hostileTitle,
  objects: [{ ...JSON.parse(walkerLevel).objects[0], name: hostileName }] });

async function expectShownAsText(page) {
  assert.equal(await page.textContent("#title"), hostileTitle);
  assert.match(await page.title(), /^A <!--<script> title <\/script> & <b>bold<\/b>/);
  assert.equal(await page.textContent("#object-list li[aria-selected=true] span:last-child"), `0: ${hostileName} (Vaulter)`);
  assert.equal(await page.inputValue("#object-fields input[type=text]"), hostileName);
  assert.equal(await page.evaluate(() => window.hacked), undefined);
  assert.equal(await page.$$eval("#title *, #object-list b", nodes => nodes.length), 0, "no markup made from the names");
}

test("a title or name holding <!--<script> or </script> shows as text", async () => {
  const page = await openPage();
  assert.equal(await call(page, "setLevel", hostileLevel), null);
  await expectShownAsText(page);
  await closePage(page);
});

test("the page --replay writes opens its embedded level, names and all", async () => {
  const level = join(work, "hostile.json");
  writeFileSync(level, hostileLevel);
  const replay = join(work, "replay.html");
  execFileSync(playground, [level, "--replay", replay], { stdio: "pipe" });
  const page = await openPage(pathToFileURL(replay).href);
  await expectShownAsText(page);
  assert.deepEqual(await levelOf(page), { ...JSON.parse(hostileLevel), objects: (await levelOf(page)).objects });
  assert.deepEqual(await call(page, "track", 0), nativeTrack(hostileLevel, 0));
  await closePage(page);
});

test("a copied link reopens the level", async () => {
  const page = await openPage();
  await call(page, "setLevel", walkerLevel);
  await page.check('#property-grid [data-property="wallTurn"]');
  await page.click("#copy-link");
  await page.waitForFunction(() => location.hash.startsWith("#level="));
  const link = page.url();
  const text = await call(page, "level");
  await closePage(page);
  const reopened = await openPage(link);
  assert.equal(await call(reopened, "level"), text);
  assert.equal(await reopened.textContent("#title"), "A walker on a long floor");
  await closePage(reopened);
});

const base64url = bytes => Buffer.from(bytes).toString("base64url");
const brokenLinks = [
  { what: "not base64url", hash: "#level=%25%25%25", message: /not base64url/ },
  { what: "not deflated", hash: "#level=" + base64url([0xff, 0xfe, 0xfd, 0x00, 0x01]), message: /damaged|does not decompress/ },
  { what: "cut short", hash: "#level=" + base64url(deflateRawSync(walkerLevel).subarray(0, 40)), message: /damaged|does not decompress/ },
  { what: "not JSON", hash: "#level=" + base64url(deflateRawSync("{ not a level")), message: /not a level file/ },
  { what: "a level the loader refuses", hash: "#level=" + base64url(deflateRawSync(walkerLevel.replace('"frames": 150', '"frames": 0'))),
    message: /frames: expected an integer from 1 to 20000, found 0/ },
];

test("a broken link says what is wrong and keeps the demo level", async () => {
  const demo = await openPage();
  const demoText = await call(demo, "level");
  await closePage(demo);
  for (const { what, hash, message } of brokenLinks) {
    const page = await openPage(pageUrl + hash);
    const shown = await call(page, "message");
    assert.match(shown, message, what);
    assert.match(shown, /the current level is kept/, what);
    assert.equal(await call(page, "level"), demoText, `${what}: the demo level stays`);
    await closePage(page);
  }
});

test("opening a broken level file says what is wrong and keeps the level", async () => {
  const page = await openPage();
  await call(page, "setLevel", walkerLevel);
  const kept = await call(page, "level");
  const cases = [
    { name: "broken.json", text: "{ \"frames\": ", message: /^broken\.json: not a level file/ },
    { name: "unknown.json", text: walkerLevel.replace('"seed": 3', '"seed": 3, "colour": 1'), message: /unknown key/ },
  ];
  for (const { name, text, message } of cases) {
    await page.setInputFiles("#open-file", { name, mimeType: "application/json", buffer: Buffer.from(text) });
    await page.waitForFunction(() => document.getElementById("message").textContent !== "");
    assert.match(await call(page, "message"), message, name);
    assert.equal(await call(page, "level"), kept, `${name}: the level stays`);
    await page.evaluate(() => { document.getElementById("message").textContent = ""; });
  }
  await page.setInputFiles("#open-file", { name: "good.json", mimeType: "application/json", buffer: Buffer.from(hostileLevel) });
  await page.waitForFunction(title => document.getElementById("title").textContent === title, hostileTitle);
  await closePage(page);
});

// A PNG drawn by the browser: `width` x `height`, opaque from row `opaqueFrom` down (all of it when 0).
async function pngOf(page, width, height, opaqueFrom) {
  const data = await page.evaluate(([width, height, opaqueFrom]) => {
    const canvas = document.createElement("canvas");
    canvas.width = width;
    canvas.height = height;
    const context = canvas.getContext("2d");
    context.fillStyle = "#336699";
    context.fillRect(0, opaqueFrom, width, height - opaqueFrom);
    return canvas.toDataURL("image/png");
  }, [width, height, opaqueFrom]);
  return Buffer.from(data.split(",")[1], "base64");
}

test("a PNG scenery is solid where opaque; one with no transparency is refused", async () => {
  const page = await openPage();
  await call(page, "setLevel", walkerLevel);
  await page.setInputFiles("#open-png", { name: "ground.png", mimeType: "image/png", buffer: await pngOf(page, 40, 30, 24) });
  await page.waitForFunction(() => /ground\.png/.test(document.getElementById("message").textContent));
  const level = await levelOf(page);
  const rows = level.scenery.art.flatMap(row => Array(level.scenery.cell).fill(row.replace(/./g, c => c.repeat(level.scenery.cell))));
  assert.equal(rows.length, 30);
  assert.deepEqual([...new Set(rows.slice(0, 24))], [".".repeat(40)]);
  assert.deepEqual([...new Set(rows.slice(24))], ["#".repeat(40)]);
  await page.setInputFiles("#open-png", { name: "solid.png", mimeType: "image/png", buffer: await pngOf(page, 40, 30, 0) });
  await page.waitForFunction(() => /solid\.png/.test(document.getElementById("message").textContent));
  assert.match(await call(page, "message"), /no transparent pixels/);
  assert.deepEqual((await levelOf(page)).scenery, level.scenery, "the scenery stays");
  await closePage(page);
});

test("compare: a variant without WallTurn parts where the native runs part; an equal one never does", async () => {
  const walled = JSON.parse(walkerLevel);
  walled.scenery.art = walled.scenery.art.map((row, y) => (y >= 5 && y < 10 ? row.slice(0, 30) + "#" + row.slice(31) : row));
  walled.objects[0].params.wallTurn = true;
  const page = await openPage();
  await call(page, "setLevel", JSON.stringify(walled));
  await page.click("#add-variant");
  await page.click("#add-variant");
  await page.click("#variants details:first-child summary");
  await page.uncheck('#variants details:first-child [data-property="wallTurn"]');
  const withTurn = nativeTrack(JSON.stringify(walled), 0);
  walled.objects[0].params.wallTurn = false;
  const without = nativeTrack(JSON.stringify(walled), 0);
  const parts = withTurn.findIndex((at, f) => at.x !== without[f].x || at.y !== without[f].y);
  assert.ok(parts > 0);
  assert.deepEqual(await call(page, "compareParts"), [parts, null]);
  assert.match(await page.textContent("#variants details:first-child summary"), new RegExp(`parts at frame ${parts}$`));
  await closePage(page);
});

test("on the map: erase a cell, add an object, drag one; duplicate and delete change the list", async () => {
  const page = await openPage();
  await call(page, "setLevel", walkerLevel);
  await page.click("input[name=tool][value=erase]");
  await dragOnMap(page, { x: 101, y: 41 }, { x: 101, y: 42 }, 1);
  const erased = (await levelOf(page)).scenery.art;
  assert.equal(erased[10], "#".repeat(25) + "." + "#".repeat(38), "one floor cell erased");
  await page.click("input[name=tool][value=add]");
  await page.selectOption("#add-plugin", "Wanderer");
  const spot = await call(page, "levelToClient", 200, 20);
  await page.mouse.click(spot.x, spot.y);
  const added = (await levelOf(page)).objects[1];
  assert.deepEqual([added.plugin, Math.abs(added.x - 200) <= 1, Math.abs(added.y - 20) <= 1], ["Wanderer", true, true]);
  assert.equal(await call(page, "selected"), 1);
  await page.keyboard.press("Delete");
  await page.click("input[name=tool][value=select]");
  await dragOnMap(page, { x: 20, y: 34 }, { x: 60, y: 34 });
  const moved = await levelOf(page);
  assert.ok(Math.abs(moved.objects[0].x - 60) <= 1, `dragged to x ${moved.objects[0].x}`);
  assert.equal(moved.objects[0].y, 39);
  await page.keyboard.press("d");
  assert.deepEqual((await levelOf(page)).objects.map(object => object.name), ["walker", "walker copy"]);
  await page.click("#delete");
  assert.deepEqual((await levelOf(page)).objects.map(object => object.name), ["walker"]);
  await closePage(page);
});

test("the property grid names directions and the rotation sense, and writes the level's fields", async () => {
  const page = await openPage();
  const level = JSON.parse(walkerLevel);
  level.objects.push({ name: "crawler", plugin: "Wallhugger", x: 40, y: 34, box: { width: 6, height: 6 } },
                     { name: "mob", plugin: "Wanderer", x: 100, y: 20, box: { width: 6, height: 6, hotX: 3, hotY: 3 } });
  await call(page, "setLevel", JSON.stringify(level));
  const labels = selector => page.$$eval(`${selector} label`, nodes => nodes.map(node => node.textContent));
  assert.deepEqual(await labels('#property-grid [data-property="initDirMask"]'), ["right", "left"]);
  await page.keyboard.press("ArrowDown");
  const rotation = '#property-grid [data-property="rotateDir"]';
  assert.deepEqual(await page.$$eval(`${rotation} option`, nodes => nodes.map(node => node.value)), ["right", "left", "none"]);
  await page.selectOption(rotation, "left");
  assert.equal((await levelOf(page)).objects[1].params.rotateDir, "left");
  assert.deepEqual(await labels('#property-grid [data-property="initDirMask"]'), ["right", "up", "left", "down"]);
  await page.keyboard.press("ArrowDown");
  assert.deepEqual(await labels('#property-grid [data-property="moveDir"]'),
                   ["right", "up-right", "up", "up-left", "left", "down-left", "down", "down-right"]);
  await page.uncheck('#property-grid [data-property="moveDir"] input[value="8"]');
  assert.equal((await levelOf(page)).objects[2].params.moveDir.includes(8), false);
  await closePage(page);
});

test("events, the seed and the timer coefficient edited in the page play as natively", async () => {
  const page = await openPage();
  await call(page, "setLevel", walkerLevel);
  await page.click("#add-event");
  await page.selectOption("#event-list .event select[aria-label=when]", "at");
  await page.fill("#event-list input[aria-label=frame]", "30");
  await page.press("#event-list input[aria-label=frame]", "Enter");
  await page.selectOption("#event-list select[aria-label=action]", "setSpeed");
  await page.fill("#event-list input[aria-label=value]", "24");
  await page.press("#event-list input[aria-label=value]", "Enter");
  await page.fill("#level-fields input[aria-label=seed]", "99");
  await page.press("#level-fields input[aria-label=seed]", "Enter");
  await page.fill("#level-fields input[placeholder=off]", "1.5");
  await page.press("#level-fields input[placeholder=off]", "Enter");
  const level = await levelOf(page);
  assert.deepEqual(level.objects[0].events, [{ at: 30, do: "setSpeed", value: 24 }]);
  assert.equal(level.seed, 99);
  assert.equal(level.timerCoef, 1.5);
  const track = await call(page, "track", 0);
  assert.deepEqual(track, nativeTrack(JSON.stringify(level), 0));
  assert.ok(track[60].x - track[30].x > track[30].x - track[0].x, "faster after the event");
  await closePage(page);
});

test("play runs no faster than the chosen speed and stops at the end; follow keeps the object in the middle", async () => {
  const page = await openPage();
  await call(page, "setLevel", walkerLevel);
  await page.selectOption("#speed", "8");
  const started = Date.now();
  await page.click("#play");
  await page.waitForFunction(() => !window.playgroundTest.playing(), null, { timeout: 15000 });
  const seconds = (Date.now() - started) / 1000;
  assert.equal(await call(page, "frame"), 150);
  assert.ok(seconds >= 150 / (60 * 8) * 0.9, `150 frames at 8x took only ${seconds} s`);

  await page.check("#follow");
  const middle = await page.evaluate(() => {
    const bounds = document.getElementById("map").getBoundingClientRect();
    return { x: bounds.left + bounds.width / 2, y: bounds.top + bounds.height / 2 };
  });
  for (const frame of [20, 120]) {
    await call(page, "seek", frame);
    const at = await call(page, "objectState", 0);
    const shown = await call(page, "levelToClient", at.x, at.y);
    assert.ok(Math.abs(shown.x - middle.x) < 1 && Math.abs(shown.y - middle.y) < 1, `frame ${frame}: the walker is off the middle`);
  }
  await closePage(page);
});
