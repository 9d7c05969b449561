// node tools/benchmark-page-responsiveness.mjs: how long the live page's own thread is held while its engine's
// worker computes, in headless Chromium: on a level of 64 objects and 20,000 frames, an edit made while looking at
// its last frame, a five-step paint stroke and ten clicks on a number field's arrow while playing; and a search for
// settings over its whole allowance. For each, the longest main-thread task Chromium reports (it reports those over
// 50 ms: 0 when there was none) and the seconds until the page settled. Run through
// tools/benchmark-page-responsiveness.sh. Prints a Markdown table.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { call, closePage, dragOnMap, openPage, startBrowser, stopBrowser } from "../tests/playground/browser_page.mjs";
import { longLevel } from "../tests/playground/long_level.mjs";

const root = fileURLToPath(new URL("..", import.meta.url));

// The longest task that began after one the page is made to run first, which proves the observer is listening
// (a task of the page's own from before, reported late, is neither counted nor taken for it), while `work` runs
// and `settled` (the page's test call) then waits; and how many seconds that took.
async function longestTask(page, work, settled = "settled") {
  await page.evaluate(() => new Promise(resolve => {
    window.longTasks = [];
    window.longTaskObserver = new PerformanceObserver(list => window.longTasks.push(...list.getEntries().map(entry => ({ start: entry.startTime, duration: entry.duration }))));
    window.longTaskObserver.observe({ type: "longtask" });
    setTimeout(() => {
      const start = performance.now();
      while (performance.now() - start < 70);
      window.probeTask = { start, end: performance.now() };
      setTimeout(resolve, 50);
    }, 0);
  }));
  await page.waitForFunction(() => window.longTasks.some(task => task.start + task.duration >= window.probeTask.end - 1));
  const started = Date.now();
  await work();
  await call(page, settled);
  const seconds = (Date.now() - started) / 1000;
  const longest = await page.evaluate(() => {
    window.longTaskObserver.disconnect();
    return Math.max(0, ...window.longTasks.filter(task => task.start >= window.probeTask.end).map(task => task.duration));
  });
  return { longest, seconds };
}

const rows = [];
await startBrowser();
try {
  const page = await openPage();
  await call(page, "setLevel", longLevel());
  await call(page, "seek", 20000);
  rows.push(["an edit on the last frame of 64 objects x 20,000 frames", await longestTask(page, async () => {
    await page.fill('#property-grid [data-property="walkSpeed"]', "12");
    await page.press('#property-grid [data-property="walkSpeed"]', "Enter");
  })]);
  rows.push(["a five-step paint stroke on it", await longestTask(page, async () => {
    await page.click("input[name=tool][value=paint]");
    await dragOnMap(page, { x: 300, y: 20 }, { x: 300, y: 60 }, 5);
  })]);
  await call(page, "seek", 100);
  rows.push(["ten clicks on a number field's arrow while it plays", await longestTask(page, async () => {
    await page.click("#play");
    const box = await page.locator('#property-grid [data-property="walkSpeed"]').boundingBox();
    for (let k = 0; k < 10; ++k) await page.mouse.click(box.x + box.width - 6, box.y + box.height / 4);
    await page.click("#play");
  })]);
  await closePage(page);

  const search = await openPage();
  await call(search, "setLevel", readFileSync(join(root, "benchmarks/tuning/demo-walker-unreachable.json"), "utf8"));
  rows.push(["Find settings over the whole allowance", await longestTask(search, async () => {
    await search.click("#find-settings");
    await search.waitForFunction(() => window.playgroundTest.tuning.search()?.tried > 0);
  }, "tuning.settled")]);
  await closePage(search);
} finally {
  await stopBrowser();
}
console.log("| work | longest main-thread task: ms (0: none over 50) | settled after: s |");
console.log("|---|---|---|");
for (const [work, { longest, seconds }] of rows) console.log(`| ${work} | ${Math.round(longest)} | ${seconds.toFixed(2)} |`);
