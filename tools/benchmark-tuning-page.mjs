// node tools/benchmark-tuning-page.mjs [PAGE]: the README's searches for settings as the live page runs them, in
// headless Chromium: each level opened, its object selected and "Find settings" pressed twice, the first time
// with the page's search workers still to be made (one a core), the second with them ready. Prints a Markdown
// table: the tries, the seconds from the press to the answer on the panel, and the tries a second while the
// workers played (from their first step to the answer). Run through tools/benchmark-tuning-page.sh.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const root = fileURLToPath(new URL("..", import.meta.url));
const { chromium } = await import(pathToFileURL(join(root, "tests/playground/node_modules/playwright-core/index.mjs")).href);
const [pagePath = join(root, "build/wasm/playground/page/playground.html")] = process.argv.slice(2);

const searches = [
  ["demo-walker-gap.json", 0, "(a) the demo level's walker to clear the pit: jumpPower, gravity, walkSpeed, holeDistance free"],
  ["wallhugger-round-block.json", 0, "(b) a crawler round a block clockwise, every parameter free"],
  ["herd-in-pen.json", 0, "(c) the herd of eight searched as one group, from its first member"],
  ["demo-walker-unreachable.json", 0, "the demo level's walker into a solid block: nothing meets it, the whole allowance"],
  ["demo-walker-among-64.json", 0, "the same among 63 other objects: the whole allowance"],
  ["long-64.json", 2, "a mob among 64 objects for 20,000 frames, to keep in the left half"],
];

async function pressFind(tab) {
  const started = Date.now();
  await tab.click("#find-settings");
  await tab.waitForFunction(() => ["done", "stopped", "failed"].includes(window.playgroundTest.tuning.search()?.status), null,
                            { polling: 10, timeout: 180000 });
  const seconds = (Date.now() - started) / 1000;
  const search = await tab.evaluate(() => window.playgroundTest.tuning.search());
  const bounded = search.status === "stopped" && /^the time bound/.test(search.reason);
  if (search.status !== "done" && !bounded) throw new Error(`the search ended ${search.status}: ${search.error ?? search.reason}`);
  return { seconds, search: { ...search, bounded } };
}

const browser = await chromium.launch({ executablePath: "/usr/bin/chromium" });
try {
  console.log("| search | tried | workers | first press: s | again: s | tries/s | found |");
  console.log("|---|---|---|---|---|---|---|");
  for (const [file, object, title] of searches) {
    const tab = await browser.newPage({ viewport: { width: 1366, height: 800 } });
    await tab.addInitScript(() => { window.playgroundTestWanted = true; });
    await tab.goto(pathToFileURL(pagePath).href);
    await tab.waitForFunction(() => window.playgroundTest, null, { timeout: 20000 });
    const refused = await tab.evaluate(text => window.playgroundTest.setLevel(text), readFileSync(join(root, "benchmarks/tuning", file), "utf8"));
    if (refused) throw new Error(`${file}: ${refused}`);
    await tab.click(`#object-list li[data-index='${object}']`);
    await tab.evaluate(() => window.playgroundTest.settled());
    const first = await pressFind(tab);
    await tab.evaluate(() => window.playgroundTest.tuning.settled());
    const again = await pressFind(tab);
    const { search } = again;
    const found = (search.proposals.length ? `${search.proposals.length} proposals` : "no proposal, the closest") +
                  (search.bounded ? ", cut short by the time bound" : "");
    console.log(`| ${title} | ${search.reportTried.toLocaleString("en-US")} | ${search.workers} | ${first.seconds.toFixed(2)} | ` +
                `${again.seconds.toFixed(2)} | ${Math.round(search.triesPerSecond).toLocaleString("en-US")} | ${found} |`);
    await tab.close();
  }
} finally {
  await browser.close();
}
