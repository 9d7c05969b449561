// The live page's edits and loads on a large level, as a game maker makes them (real mouse and keyboard in headless
// Chromium): a 24.8 MB level file of 64 objects on a 4096 x 4096 scenery (art of one pixel a cell, spaces between
// its rows) opened, a cell painted on it, then at its last frame each kind of edit timed from the input event to
// the display frame that shows the level as edited at the frame on screen; a search for settings started on it, to
// the first tries shown; and a 4096 x 4096 PNG loaded as the scenery. For each: that time, the main thread's work meanwhile (Chromium's own count of its tasks' time, drawing
// included) and its longest task (Chromium reports tasks over 50 ms; 0: none). Used by tools/benchmark-page.mjs.
import { writeFileSync } from "node:fs";
import { join } from "node:path";

const SIDE = 4096, FRAMES = 600, LEVEL_BYTES = 24.8e6;

// Walls round the map, a floor every 256 rows with gaps, blocks here and there: ground to walk and walls to meet.
function solidAt(x, y) {
  if (x < 8 || y < 8 || x >= SIDE - 8 || y >= SIDE - 8) return true;
  if (y % 256 >= 248 && (x + y) % 700 > 40) return true;
  return (x * 7 + y * 13) % 997 < 6 && y % 256 > 200;
}

// The level file: the benchmark object of `object` (its movement's benchmark/page_object.json) 64 times on the floors.
function bigLevelText(plugin, object) {
  const objects = Array.from({ length: 64 }, (_, k) => {
    const floor = 256 * (1 + (k % 15)) + 248;
    const { above, box, params, events } = object;
    return { name: `${plugin.toLowerCase()} ${k}`, plugin, x: 100 + (k * 613) % 3800, y: floor - above, box, params, ...(events && { events }) };
  });
  const rows = Array.from({ length: SIDE }, (_, y) => {
    let row = "";
    for (let x = 0; x < SIDE; ++x) row += solidAt(x, y) ? "#" : ".";
    return JSON.stringify(row);
  });
  const head = JSON.stringify({ title: "64 objects on 4096 x 4096", frames: FRAMES, seed: 7, objects }).slice(0, -1) + ', "scenery": {"cell": 1, "art": [\n';
  const tail = "\n]}}\n";
  const spaces = " ".repeat(Math.max(0, Math.floor((LEVEL_BYTES - head.length - tail.length - rows.length * (SIDE + 4)) / rows.length)));
  return head + rows.join(",\n" + spaces) + tail;
}

// Waits in the page, without polling from outside: for the message to match `pattern` (when given), then for the
// map to show a document version later than `after` at the frame on screen. Resolves to the milliseconds from the
// first input event since it was armed (arm()) to the display frame that showed it.
const armed = page => page.evaluate(() => {
  window.benchmarkEdit = { from: null, version: window.playgroundTest.onScreen() };
  const mark = event => { window.benchmarkEdit.from ??= event.timeStamp; };
  for (const type of ["keydown", "pointerdown", "input", "change"]) document.addEventListener(type, mark, { capture: true, once: true });
});
const answered = (page, pattern) => page.evaluate(source => new Promise(resolve => {
  const pattern = source ? new RegExp(source) : null;
  const check = now => {
    const shown = window.playgroundTest.onScreen();
    // A message goes after a few seconds: one seen since the input counts, whether or not it is still shown.
    const told = window.benchmarkEdit.told ||= !pattern || pattern.test(window.playgroundTest.message());
    if (told && shown !== null && shown > window.benchmarkEdit.version && window.benchmarkEdit.from !== null) resolve(now - window.benchmarkEdit.from);
    else requestAnimationFrame(check);
  };
  requestAnimationFrame(check);
}), pattern?.source ?? null);

// The main thread's task time so far (ms) and the long tasks since the last call.
async function mainThread(page, cdp) {
  const { metrics } = await cdp.send("Performance.getMetrics");
  const tasks = await page.evaluate(() => {
    const seen = window.benchmarkLongTasks ?? [];
    window.benchmarkLongTasks = [];
    return seen;
  });
  return { ms: metrics.find(metric => metric.name === "TaskDuration").value * 1000, longest: Math.max(0, ...tasks) };
}

// One timed edit: `act` makes it; `pattern` the message that says it was done, when it gives one.
async function timed(page, cdp, act, pattern) {
  await page.evaluate(() => window.playgroundTest.settled());
  const before = await mainThread(page, cdp);
  await armed(page);
  await act();
  const ms = await answered(page, pattern);
  const after = await mainThread(page, cdp);
  return { ms, work: after.ms - before.ms, longest: after.longest };
}

// Find settings timed from its click to the display frame that first shows tries made, then cancelled.
async function firstTries(page, cdp) {
  await page.evaluate(() => window.playgroundTest.settled());
  const before = await mainThread(page, cdp);
  await armed(page);
  await page.click("#find-settings");
  const ms = await page.evaluate(() => new Promise(resolve => {
    const check = now => {
      const shown = document.getElementById("search-text").textContent.startsWith("Searching");
      if (shown && window.playgroundTest.tuning.search()?.tried > 0) resolve(now - window.benchmarkEdit.from);
      else requestAnimationFrame(check);
    };
    requestAnimationFrame(check);
  }));
  const after = await mainThread(page, cdp);
  await page.click("#cancel-search");
  await page.evaluate(() => window.playgroundTest.tuning.settled());
  return { ms, work: after.ms - before.ms, longest: after.longest };
}

async function clickOnMap(page, x, y) {
  const point = await page.evaluate(([x, y]) => window.playgroundTest.levelToClient(x, y), [x, y]);
  await page.mouse.click(point.x, point.y);
}

// A value typed into a field; the edit is made by the Enter that follows (typed()).
async function typeInto(page, selector, text) {
  await page.click(selector, { clickCount: 3 });
  await page.keyboard.type(text);
}

// A 4096 x 4096 PNG of blocks on a transparent ground, as the browser makes one.
async function bigPicture(page) {
  const encoded = await page.evaluate(async side => {
    const canvas = new OffscreenCanvas(side, side);
    const context = canvas.getContext("2d");
    context.fillStyle = "#000";
    for (let i = 0; i < 2000; ++i) context.fillRect((i * 7919) % side, (i * 104729) % side, 16 + i % 200, 8 + i % 40);
    const bytes = new Uint8Array(await (await canvas.convertToBlob({ type: "image/png" })).arrayBuffer());
    let binary = "";
    for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(binary);
  }, SIDE);
  return Buffer.from(encoded, "base64");
}

// [{ what, ms, work, longest }] for the page at `pageUrl`, the level's objects being `plugin`'s `object`.
export async function editAndLoadFigures(browser, pageUrl, work, plugin, object) {
  const levelPath = join(work, "big-level.json");
  const text = bigLevelText(plugin, object);
  writeFileSync(levelPath, text);
  const page = await browser.newPage({ viewport: { width: 1366, height: 800 } });
  await page.addInitScript(() => {
    window.playgroundTestWanted = true;
    new PerformanceObserver(list => {
      window.benchmarkLongTasks = [...(window.benchmarkLongTasks ?? []), ...list.getEntries().map(entry => entry.duration)];
    }).observe({ type: "longtask" });
  });
  await page.goto(pageUrl);
  await page.waitForFunction(() => window.playgroundTest);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Performance.enable");
  const figures = [];
  const measure = async (what, act, pattern) => {
    figures.push({ what, ...(await timed(page, cdp, act, pattern)) });
    if (process.env.BENCHMARK_VERBOSE) console.error(what, figures[figures.length - 1]);
  };

  await measure(`open a ${(text.length / 1e6).toFixed(1)} MB level file (4096 x 4096 art, 64 objects)`,
                // Its run's first frames may put the notice of an object inside solid over "Opened" at once.
                () => page.setInputFiles("#open-file", levelPath), /^Opened|goes inside solid scenery/);
  await page.click("input[name=tool][value=paint]");
  await measure("paint a 4 x 4 cell", () => clickOnMap(page, 1000, 1000));
  await page.evaluate(frames => window.playgroundTest.seek(frames), FRAMES);
  await measure("paint a cell, at the last frame", () => clickOnMap(page, 1200, 1000));
  await page.click("input[name=tool][value=select]");
  const typed = async (what, selector, text) => {
    await typeInto(page, selector, text);
    await measure(what, () => page.keyboard.press("Enter"));
  };
  await typed("a parameter typed, Enter", "#property-grid input[type=number]", "7");
  await typed("the object's x typed, Enter", "#object-fields [data-field=x]", "300");
  await typed("the level's seed typed, Enter", "#level-fields input[aria-label=seed]", "11");
  await page.focus("#map");
  // The level holds the most objects a level may: one goes before one comes.
  await measure("delete the object (Delete)", () => page.keyboard.press("Delete"));
  await measure("duplicate the object (D)", () => page.keyboard.press("d"));
  await measure("undo (Ctrl+Z)", () => page.keyboard.press("Control+z"));
  await page.click("input[name=tool][value=fill]");
  await measure("fill the ground inside a wall", () => clickOnMap(page, 2000, 2100));
  await page.click("input[name=tool][value=select]");
  await page.click("[data-add-goal=stayInLevel]");
  // The first search makes its workers and their engines; the next finds them kept.
  for (const what of ["Find settings (a goal to stay in the level), its workers made", "Find settings again, its workers kept"]) {
    figures.push({ what: `${what}, to the first tries shown`, ...(await firstTries(page, cdp)) });
    if (process.env.BENCHMARK_VERBOSE) console.error(figures[figures.length - 1]);
  }

  const picturePath = join(work, "big-picture.png");
  writeFileSync(picturePath, await bigPicture(page));
  await measure("load a 4096 x 4096 PNG as the scenery", () => page.setInputFiles("#open-png", picturePath), /^Scenery from|goes inside solid scenery/);
  await page.close();
  return figures;
}
