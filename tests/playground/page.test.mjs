// The live page (build/wasm/playground/page/playground.html, built by `cmake --workflow --preset wasm`) in headless
// Chromium, opened from the file system: editing, undo and redo, the property grid, the keys beside form controls,
// the layout, shared links and files, the work kept across a reload, the engine kept off the page's own thread while
// it computes, and the page the command-line playground's --replay writes. Where the page claims what a
// movement does, the native playground (build/native, `cmake --workflow --preset native`) says what it must be.
import { before, after } from "node:test";
import assert from "node:assert/strict";
import { deflateRawSync } from "node:zlib";
import { pathToFileURL } from "node:url";
import {
  call, closePage, dragOnMap, levelOf, nativeReplay, nativeTrack, openPage, pageUrl, startBrowser,
  stopBrowser, testLevel, testUsing,
} from "./browser_page.mjs";
import { longLevel } from "./long_level.mjs";

// The movements its tests and levels use: without one of them in the build, they are skipped.
const test = testUsing("Vaulter", "Wallhugger", "Wanderer");

const walkerLevel = testLevel("walker_floor.json");

before(startBrowser);
after(stopBrowser);

const firstTurn = track => track.findIndex(at => at.dir !== track[0].dir);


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
  const { objects, probes } = await call(page, "colours");
  const rgb = hex => [1, 3, 5].map(i => parseInt(hex.slice(i, i + 2), 16));
  const distances = objects.flatMap(object => Object.entries(probes).map(([name, probe]) => {
    const [a, b] = [rgb(object), rgb(probe)];
    return { object, name, distance: Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]) };
  }));
  assert.equal(distances.length, objects.length * 4);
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
    await closePage(page);
  }
});

// Each shortcut pressed with focus on each kind of control: a control keeps the keys it uses (Space ticks a check
// box and presses a button, arrows edit a number field or a slider and move in a select or the object list, a
// field keeps every other key but undo and redo, which are the page's once nothing typed there waits to be
// entered); Delete never takes the object out from a form control, nor do the up and down arrows of a check box
// select another; every other key is the page's shortcut.
const historyKeys = ["Control+z", "Control+Shift+Z", "Control+y"];
const shortcutKeys = [" ", "ArrowRight", "ArrowLeft", "ArrowDown", "ArrowUp", "Home", "End", "f", "d", "Delete", "+", "0", ...historyKeys];
const printableKeys = ["f", "d", "+", "0"];
const typingKeys = shortcutKeys.filter(key => !historyKeys.includes(key));
const focusTargets = {
  "check box": { selector: '#property-grid [data-property="wallTurn"]', keeps: [" ", "ArrowDown", "ArrowUp", "Delete"] },
  "number field": { selector: '#property-grid [data-property="walkSpeed"]', keeps: typingKeys },
  slider: { selector: '#property-grid [data-slider="walkSpeed"]', keeps: [" ", "ArrowRight", "ArrowLeft", "ArrowDown", "ArrowUp", "Home", "End", "Delete"] },
  "text field": { selector: "#object-fields input[type=text]", keeps: typingKeys },
  select: { selector: "#speed", keeps: [" ", "ArrowRight", "ArrowLeft", "ArrowDown", "ArrowUp", "Home", "End", "Delete", ...printableKeys] },
  button: { selector: "#step-forward", keeps: [" "] },
  map: { selector: "#map", keeps: [] },
  "object list": { selector: "#object-list li[aria-selected=true]", keeps: ["ArrowDown", "ArrowUp", "Home", "End"] },
};

// What the page looks like to a key: the session, the level's objects, and the focused control.
async function keyView(page) {
  const level = await levelOf(page);
  const control = selector => page.evaluate(selector => {
    const found = document.querySelector(selector);
    return found ? { value: found.value, checked: found.checked } : {};
  }, selector);
  return {
    frame: await call(page, "frame"), playing: await call(page, "playing"), selected: await call(page, "selected"),
    scale: await call(page, "scale"), follow: await page.isChecked("#follow"), objects: level.objects.length,
    walkSpeed: Number((await control('#property-grid [data-property="walkSpeed"]')).value),
    levelWalkSpeed: level.objects[level.objects.length > 4 ? 2 : 1].params?.walkSpeed,
    wallTurn: (await control('#property-grid [data-property="wallTurn"]')).checked,
    levelWallTurn: level.objects[1].params?.wallTurn ?? false,
    speed: await page.inputValue("#speed"), name: await page.inputValue("#object-fields input[type=text]"),
    focus: await page.evaluate(() => document.activeElement?.dataset.property || document.activeElement?.id ||
                                      document.activeElement?.tagName),
  };
}

// What each shortcut does, seen from before and after: [prepare(page) before focusing, acted(before, after)].
const shortcutEffects = {
  " ": [null, (b, a) => a.playingAfterKey !== b.playing],
  ArrowRight: [null, (b, a) => a.frame === b.frame + 1],
  ArrowLeft: [null, (b, a) => a.frame === b.frame - 1],
  ArrowDown: [null, (b, a) => a.selected === b.selected + 1],
  ArrowUp: [null, (b, a) => a.selected === b.selected - 1],
  Home: [null, (b, a) => a.frame === 0],
  End: [null, (b, a) => a.frame === 1200],
  f: [null, (b, a) => a.follow !== b.follow],
  d: [null, (b, a) => a.objects === b.objects + 1],
  Delete: [null, (b, a) => a.objects === b.objects - 1],
  "+": [null, (b, a) => a.scale > b.scale],
  "0": [page => page.click("#zoom-in"), (b, a) => a.scale < b.scale],
  "Control+z": [page => page.click("#duplicate"), (b, a) => a.objects === b.objects - 1],
  "Control+Shift+Z": [async page => { await page.click("#duplicate"); await page.click("#undo"); }, (b, a) => a.objects === b.objects + 1],
  "Control+y": [async page => { await page.click("#duplicate"); await page.click("#undo"); }, (b, a) => a.objects === b.objects + 1],
};

// What a control does with a key it keeps, where that shows.
const ownEffects = {
  "check box": {
    " ": (b, a) => a.wallTurn !== b.wallTurn && a.levelWallTurn === a.wallTurn,
    ArrowDown: (b, a) => a.selected === b.selected && a.focus === "wallTurn",
    Delete: (b, a) => a.objects === b.objects && a.focus === "wallTurn",
  },
  slider: {
    ArrowRight: (b, a) => a.walkSpeed === b.walkSpeed + 1 && a.levelWalkSpeed === a.walkSpeed,
    " ": (b, a) => !a.playing && a.walkSpeed === b.walkSpeed,
    Delete: (b, a) => a.objects === b.objects,
  },
  "number field": {
    ArrowDown: (b, a) => a.walkSpeed === b.walkSpeed - 1 && a.levelWalkSpeed === a.walkSpeed && a.focus === "walkSpeed" && a.selected === b.selected,
    ArrowUp: (b, a) => a.walkSpeed === b.walkSpeed + 1 && a.levelWalkSpeed === a.walkSpeed && a.focus === "walkSpeed" && a.selected === b.selected,
  },
  "text field": { f: (b, a) => a.name === b.name + "f", d: (b, a) => a.name === b.name + "d" },
  select: { ArrowDown: (b, a) => a.speed === "2", ArrowUp: (b, a) => a.speed === "0.5" },
  button: { " ": (b, a) => a.frame === b.frame + 1 && !a.playing },
  "object list": {
    ArrowDown: (b, a) => a.selected === b.selected + 1 && a.focus === "LI",
    ArrowUp: (b, a) => a.selected === b.selected - 1 && a.focus === "LI",
    Home: (b, a) => a.selected === 0 && a.frame === b.frame,
    End: (b, a) => a.selected === 3 && a.frame === b.frame,
  },
};

test("each shortcut acts only where the focused control does not use its key", async () => {
  const page = await openPage();
  const demo = await call(page, "level");
  // Whether the level plays as the page has just handled a key: once the page settles, it may have played to its end.
  await page.evaluate(() => addEventListener("keydown", () => { window.playingAfterKey = window.playgroundTest.playing(); }));
  for (const [kind, { selector, keeps }] of Object.entries(focusTargets)) {
    for (const key of shortcutKeys) {
      const what = `${key} on the ${kind}`;
      assert.equal(await call(page, "setLevel", demo), null);
      await page.selectOption("#speed", "1");
      await call(page, "seek", 10);
      await page.click("#object-list li[data-index='1']");
      await call(page, "settled");
      const [prepare, acted] = shortcutEffects[key];
      if (prepare) { await prepare(page); await call(page, "settled"); }
      await page.focus(selector).catch(error => { throw new Error(`${what}: ${error.message}`); });
      const before = await keyView(page);
      await page.keyboard.press(key);
      await call(page, "settled");
      const after = { ...await keyView(page), playingAfterKey: await page.evaluate(() => window.playingAfterKey) };
      // Space opens a select's list: closed again before the next case.
      await page.keyboard.press("Escape");
      if (keeps.includes(key)) {
        // In the object list the arrows move the selection themselves, as the shortcut would.
        const listMoves = kind === "object list" && ["ArrowDown", "ArrowUp"].includes(key);
        if (!listMoves) assert.equal(acted(before, after), false, `${what}: the shortcut must not act`);
        const own = ownEffects[kind]?.[key];
        if (own) assert.ok(own(before, after), `${what}: the control's own use of the key: ${JSON.stringify([before, after])}`);
      } else {
        assert.ok(acted(before, after), `${what}: the shortcut acts: ${JSON.stringify([before, after])}`);
      }
    }
  }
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
  const page = await openPage(pathToFileURL(nativeReplay(hostileLevel)).href);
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
  { what: "not JSON", hash: "#level=" + base64url(deflateRawSync("{ not a level")), message: /line 1, column 3: expected a key in quotes, found "n"/ },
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
    { name: "broken.json", text: "{ \"frames\": ", message: /^broken\.json: line 1, column 13: expected a value/ },
    { name: "unknown.json", text: walkerLevel.replace('"seed": 3', '"seed": 3, "colour": 1'), message: /unknown key/ },
  ];
  // A dismissed message is hidden with its text kept, so the next one is waited for by its showing and its name.
  for (const { name, text, message } of cases) {
    await page.setInputFiles("#open-file", { name, mimeType: "application/json", buffer: Buffer.from(text) });
    await page.waitForFunction(name => !document.getElementById("message").hidden
                                       && window.playgroundTest.message().startsWith(`${name}:`), name);
    assert.match(await call(page, "message"), message, name);
    assert.equal(await call(page, "level"), kept, `${name}: the level stays`);
    await page.click("#dismiss-message");
    await page.waitForFunction(() => document.getElementById("message").hidden);
  }
  await page.setInputFiles("#open-file", { name: "good.json", mimeType: "application/json", buffer: Buffer.from(hostileLevel) });
  await page.waitForFunction(title => document.getElementById("title").textContent === title, hostileTitle);
  await closePage(page);
});

test("a level file opened before the page has started is opened once it has, not lost to the demo level", async () => {
  // The engine's worker hears nothing until released, so the page is still starting when the file is picked.
  const holdEngine = () => {
    const post = Worker.prototype.postMessage, held = [];
    let holding = true;
    Worker.prototype.postMessage = function (...args) { if (holding) held.push([this, args]); else post.apply(this, args); };
    window.engineHeld = () => holding;
    window.releaseEngine = () => {
      holding = false;
      for (const [worker, args] of held.splice(0)) post.apply(worker, args);
    };
  };
  const page = await openPage(pageUrl, 1366, 800, holdEngine, false);
  await page.setInputFiles("#open-file", { name: "early.json", mimeType: "application/json", buffer: Buffer.from(hostileLevel) });
  assert.equal(await page.evaluate(() => window.engineHeld()), true, "the file was picked while the page was starting");
  await page.evaluate(() => window.releaseEngine());
  await page.waitForFunction(() => window.playgroundTest);
  // Opened, or refused: either ends the wait, and only the first is right.
  await page.waitForFunction(title => document.getElementById("title").textContent === title
                                      || document.getElementById("message").className === "error", hostileTitle);
  assert.equal(await call(page, "message"), "Opened early.json.");
  assert.equal(await page.textContent("#title"), hostileTitle);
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
  await call(page, "settled");
  await page.click("input[name=tool][value=select]");
  await dragOnMap(page, { x: 20, y: 34 }, { x: 60, y: 34 });
  const moved = await levelOf(page);
  assert.ok(Math.abs(moved.objects[0].x - 60) <= 1, `dragged to x ${moved.objects[0].x}`);
  assert.equal(moved.objects[0].y, 39);
  await page.keyboard.press("d");
  assert.deepEqual((await levelOf(page)).objects.map(object => object.name), ["walker", "walker 2"]);
  await call(page, "settled");
  await page.click("#delete");
  assert.deepEqual((await levelOf(page)).objects.map(object => object.name), ["walker"]);
  await closePage(page);
});

test("new objects do what their names promise: a crawler keeps a surface, a mob in a walled level bounces off it", async () => {
  const page = await openPage();
  const demo = await levelOf(page);
  assert.ok(demo.objects.length >= 4, "the demo level opens");
  await page.click("input[name=tool][value=add]");
  await page.selectOption("#add-plugin", "Wallhugger");
  const crawlerSpot = await call(page, "levelToClient", 100, 30);
  await page.mouse.click(crawlerSpot.x, crawlerSpot.y);
  const crawler = (await levelOf(page)).objects.at(-1);
  assert.equal(crawler.params.rotateDir, "right", "a new crawler has a rotation sense");

  await page.selectOption("#add-plugin", "Wanderer");
  const mobSpot = await call(page, "levelToClient", 100, 150);
  await page.mouse.click(mobSpot.x, mobSpot.y);
  const mob = (await levelOf(page)).objects.at(-1);
  assert.deepEqual(mob.events, [{ on: "collision", do: "bounce", backOut: true }], "a new mob in a walled level bounces off walls");
  assert.match(await call(page, "message"), /bounces off the scenery through a collision event/);
  assert.ok(await page.locator("#scenery-hint").isHidden(), "no hint while it has the event");

  await page.click('#event-list button[aria-label="remove event"]');
  await call(page, "settled");
  assert.equal((await levelOf(page)).objects.at(-1).events, undefined);
  assert.match(await page.locator("#scenery-hint").innerText(), /walks through walls/);
  await page.click("#add-scenery-bounce");
  await call(page, "settled");
  assert.deepEqual((await levelOf(page)).objects.at(-1).events, [{ on: "collision", do: "bounce", backOut: true }]);
  assert.ok(await page.locator("#scenery-hint").isHidden());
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
  await call(page, "settled");
  const rotation = '#property-grid [data-property="rotateDir"]';
  assert.deepEqual(await page.$$eval(`${rotation} option`, nodes => nodes.map(node => node.value)), ["right", "left", "none"]);
  await page.selectOption(rotation, "left");
  assert.equal((await levelOf(page)).objects[1].params.rotateDir, "left");
  assert.deepEqual(await labels('#property-grid [data-property="initDirMask"]'), ["right", "up", "left", "down"]);
  await page.click("#object-list li[data-index='2']");
  await call(page, "settled");
  assert.deepEqual(await labels('#property-grid [data-property="moveDir"]'),
                   ["right", "up-right", "up", "up-left", "left", "down-left", "down", "down-right"]);
  // The default set holds all 32 directions: the 24 between the boxes are counted apart from the ticked boxes.
  const count = () => page.textContent('#property-grid [data-property="moveDir"] .dir-count');
  assert.equal(await count(), "8 of 8, +24 between");
  await page.uncheck('#property-grid [data-property="moveDir"] input[value="8"]');
  assert.equal((await levelOf(page)).objects[2].params.moveDir.includes(8), false);
  assert.equal(await count(), "7 of 8", "a box unticked leaves the set its boxes show");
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

test("play keeps to the chosen speed and stops at the end; follow keeps the object in the middle", async () => {
  const page = await openPage();
  await call(page, "setLevel", walkerLevel);
  await page.selectOption("#speed", "8");
  // The page's clock, run by the test: at 8x, 60 frames a second, a frame every 1000 / 480 ms.
  await page.clock.install();
  await page.clock.pauseAt(Date.now() + 1000);
  await page.click("#play");
  let elapsed = 0;
  for (const ms of [100, 150]) {
    await page.clock.runFor(ms);
    elapsed += ms;
    const frame = await page.evaluate(() => window.playgroundTest.frame());
    // The display's frames come every 16 ms: the last of them may lie up to that far back.
    assert.ok(frame <= elapsed * 0.48 && frame >= (elapsed - 17) * 0.48 - 1, `after ${elapsed} ms at 8x: frame ${frame}`);
    assert.equal(await page.evaluate(() => window.playgroundTest.playing()), true);
  }
  await page.clock.runFor(100);
  assert.equal(await page.evaluate(() => window.playgroundTest.frame()), 150);
  assert.equal(await page.evaluate(() => window.playgroundTest.playing()), false, "it stops at the end");
  await page.clock.resume();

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

test("undo and redo take back and bring back every kind of edit, by keys and by buttons", async () => {
  const page = await openPage();
  await call(page, "setLevel", walkerLevel);
  const texts = [await call(page, "level")];
  const edits = [
    ["paint a stroke", async () => {
      await page.click("input[name=tool][value=paint]");
      await dragOnMap(page, { x: 61, y: 21 }, { x: 61, y: 37 }, 5);
    }],
    ["tick a check box of the grid", () => page.check('#property-grid [data-property="wallTurn"]')],
    ["type a number into the grid", async () => {
      await page.fill('#property-grid [data-property="walkSpeed"]', "12");
      await page.press('#property-grid [data-property="walkSpeed"]', "Enter");
    }],
    ["rename the object", async () => {
      await page.fill("#object-fields input[type=text]", "hopper");
      await page.press("#object-fields input[type=text]", "Enter");
    }],
    ["add an object on the map", async () => {
      await page.click("input[name=tool][value=add]");
      const spot = await call(page, "levelToClient", 150, 20);
      await page.mouse.click(spot.x, spot.y);
    }],
    ["drag an object", async () => {
      await page.click("input[name=tool][value=select]");
      await dragOnMap(page, { x: 20, y: 34 }, { x: 40, y: 34 });
    }],
    ["duplicate", () => page.click("#duplicate")],
    ["delete", () => page.click("#delete")],
    ["add an event", () => page.click("#add-event")],
    ["change the seed", async () => {
      await page.fill("#level-fields input[aria-label=seed]", "42");
      await page.press("#level-fields input[aria-label=seed]", "Enter");
    }],
    ["a new blank scenery", async () => {
      await page.fill("#new-width", "200");
      await page.fill("#new-height", "60");
      await page.click("#new-scenery");
    }],
    ["open a level file", () => page.setInputFiles("#open-file", { name: "other.json", mimeType: "application/json", buffer: Buffer.from(hostileLevel) })],
  ];
  for (const [what, edit] of edits) {
    await edit();
    await call(page, "settled");
    const text = await call(page, "level");
    assert.notEqual(text, texts[texts.length - 1], `${what} changes the level`);
    texts.push(text);
  }
  // Back to the start, alternating the keys and the button; then forward again, with each way of asking redo.
  const undoWays = [() => page.keyboard.press("Control+z"), () => page.click("#undo")];
  const redoWays = [() => page.keyboard.press("Control+Shift+Z"), () => page.keyboard.press("Control+y"), () => page.click("#redo")];
  await page.focus("#map");
  for (let k = texts.length - 2; k >= 0; --k) {
    await undoWays[k % 2]();
    assert.equal(await call(page, "level"), texts[k], `undo of ${edits[k][0]}`);
    await page.focus("#map");
  }
  assert.equal(await call(page, "undoLabel"), "open the test's level", "every edit undone, back to the level opened");
  for (let k = 1; k < texts.length; ++k) {
    await redoWays[k % 3]();
    assert.equal(await call(page, "level"), texts[k], `redo of ${edits[k - 1][0]}`);
    await page.focus("#map");
  }
  assert.deepEqual(await call(page, "track", 0), nativeTrack(texts[texts.length - 1], 0), "the redone level plays as natively");
  await closePage(page);
});

test("Delete is undoable and says so; the last object cannot be deleted, and the page says why", async () => {
  const page = await openPage();
  const level = JSON.parse(walkerLevel);
  level.objects.push({ ...level.objects[0], name: "second", x: 60 });
  await call(page, "setLevel", JSON.stringify(level));
  await page.focus("#map");
  await page.keyboard.press("Delete");
  assert.deepEqual((await levelOf(page)).objects.map(object => object.name), ["second"]);
  assert.match(await call(page, "message"), /Deleted walker\. Undo \(Ctrl\+Z\) brings it back/);
  await page.keyboard.press("Delete");
  assert.match(await call(page, "message"), /second is the level's only object.*add another before deleting it/);
  assert.deepEqual((await levelOf(page)).objects.map(object => object.name), ["second"]);
  await page.click("#delete");
  assert.match(await call(page, "message"), /only object/);
  await page.keyboard.press("Control+z");
  assert.deepEqual((await levelOf(page)).objects.map(object => object.name), ["walker", "second"]);
  await closePage(page);
});

test("the work is kept in the browser and offered back after a reload; a copied link goes from the address once edited", async () => {
  const page = await openPage();
  await call(page, "setLevel", walkerLevel);
  await page.click("#copy-link");
  await page.waitForFunction(() => location.hash.startsWith("#level="));
  const linked = await call(page, "level");
  await page.fill("#level-fields [aria-label=title]", "edited after the link");
  await page.press("#level-fields [aria-label=title]", "Enter");
  const edited = await call(page, "level");
  assert.equal(await page.evaluate(() => location.hash), "", "the address no longer holds the older level");
  assert.equal(await call(page, "kept"), edited, "the edit is kept");

  await page.reload();
  await page.waitForFunction(() => window.playgroundTest);
  assert.notEqual(await call(page, "level"), linked, "a reload never brings back the level of the old link");
  assert.equal(await page.isVisible("#offer"), true, "the kept work is offered");
  assert.match(await page.textContent("#offer-text"), /edited after the link/);
  await page.click("#offer-restore");
  await call(page, "settled");
  assert.equal(await call(page, "level"), edited, "the kept work is back as it was");
  assert.equal(await page.isVisible("#offer"), false);
  await page.keyboard.press("Control+z");
  assert.notEqual(await call(page, "level"), edited, "bringing the work back is itself undoable");

  await page.reload();
  await page.waitForFunction(() => window.playgroundTest);
  await page.click("#offer-discard");
  await page.reload();
  await page.waitForFunction(() => window.playgroundTest);
  assert.equal(await page.isVisible("#offer"), false, "discarded work is not offered again");
  await closePage(page);
});

test("a level too big to keep in the browser is said so, and no older work is offered in its place", async () => {
  const page = await openPage();
  await call(page, "setLevel", walkerLevel);
  await page.fill("#level-fields [aria-label=title]", "small work");
  await page.press("#level-fields [aria-label=title]", "Enter");
  assert.notEqual(await call(page, "kept"), null);
  // A checkerboard has no cell larger than a pixel: its art rows hold 2.25 million characters.
  const png = await page.evaluate(() => {
    const canvas = document.createElement("canvas");
    canvas.width = canvas.height = 1500;
    const context = canvas.getContext("2d");
    const image = context.createImageData(1500, 1500);
    for (let i = 0; i < 1500 * 1500; ++i) image.data[i * 4 + 3] = ((i % 1500) + Math.floor(i / 1500)) % 2 ? 255 : 0;
    context.putImageData(image, 0, 0);
    return canvas.toDataURL("image/png");
  });
  await page.setInputFiles("#open-png", { name: "checks.png", mimeType: "image/png", buffer: Buffer.from(png.split(",")[1], "base64") });
  await page.waitForFunction(() => /checks\.png/.test(window.playgroundTest.message()));
  assert.equal(await call(page, "kept"), null, "the older work is not kept as if it were this level");
  assert.match(await call(page, "message"), /too big to keep in the browser \(2\.\d million characters; at most 2 million\): save it to a file/);
  await closePage(page);
});

// Each of these would have the page wait if the engine ran on its thread: closePage checks that it never did.
test("a 64-object, 20,000-frame level edited on its last frame, painted and its spinner clicked while playing, the engine in its worker", async () => {
  const page = await openPage();
  assert.equal(await call(page, "setLevel", longLevel()), null);
  assert.equal(await call(page, "seek", 20000), 20000);
  const before = (await call(page, "objectState", 0)).x;

  await page.fill('#property-grid [data-property="walkSpeed"]', "12");
  await page.press('#property-grid [data-property="walkSpeed"]', "Enter");
  assert.equal(await call(page, "frame"), 20000, "the frame looked at stays");
  assert.notEqual((await call(page, "objectState", 0)).x, before, "the edit re-ran the level to its last frame");

  await page.click("input[name=tool][value=paint]");
  await dragOnMap(page, { x: 300, y: 20 }, { x: 300, y: 60 }, 5);
  assert.match((await levelOf(page)).scenery.art[4], /#/, "the stroke painted");

  await call(page, "seek", 100);
  await page.click("#play");
  const box = await page.locator('#property-grid [data-property="walkSpeed"]').boundingBox();
  for (let k = 0; k < 10; ++k) await page.mouse.click(box.x + box.width - 6, box.y + box.height / 4);
  await page.click("#play");
  assert.equal((await levelOf(page)).objects[0].params.walkSpeed, 22, "ten clicks on the spinner's up arrow, each an edit");
  await closePage(page);
});

test("the record of WebAssembly on the page's own thread sees it there, and not the engine in its worker", async () => {
  const page = await openPage();
  assert.equal(await call(page, "setLevel", walkerLevel), null);
  assert.ok((await call(page, "track", 0)).length > 100, "the engine played the level");
  assert.deepEqual(await page.evaluate(() => window.mainThreadWebAssembly), []);
  await page.evaluate(() => new WebAssembly.Module(new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0])));
  assert.deepEqual(await page.evaluate(() => window.mainThreadWebAssembly), ["Module"]);
  await page.close();
});

test("work over half a second shows its progress and can be cancelled; the frames so far stay and the rest comes when played or asked for", async () => {
  const page = await openPage();
  assert.equal(await call(page, "setLevel", longLevel()), null);
  await call(page, "seek", 20000);
  // This level now re-runs in about half a second: shown sooner, its progress is there to be seen and cancelled.
  await call(page, "showProgressAfter", 20);
  await page.fill("#level-fields input[aria-label=seed]", "6");
  await page.press("#level-fields input[aria-label=seed]", "Enter");
  await page.waitForFunction(() => window.playgroundTest.progress() !== null);
  assert.match(await call(page, "progress"), /^re-running: frame \d+ of 20000$/);
  await page.click("#cancel-work");
  await call(page, "settled");
  const stoppedAt = await call(page, "frame");
  assert.ok(stoppedAt < 20000, `stopped at frame ${stoppedAt}`);
  assert.equal(await call(page, "progress"), null);
  assert.equal((await levelOf(page)).seed, 6, "the edit itself stays");
  await page.click("#play");
  await page.waitForFunction(stoppedAt => window.playgroundTest.frame() > stoppedAt + 30, stoppedAt);
  await page.click("#play");
  assert.equal(await call(page, "seek", 20000), 20000, "asking for a later frame computes the rest");
  await closePage(page);
});
