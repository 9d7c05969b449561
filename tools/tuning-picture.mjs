// node tools/tuning-picture.mjs [PAGE] [OUT]: the README's picture of a search's proposals on the map,
// docs/tuning-proposals.png: the tuning benchmark's walker of the tuning benchmark (search (a)) searched in the live page
// at 1366 x 800 in headless Chromium, at frame 200, its tuning panel in view. Run through tools/tuning-picture.sh.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const root = fileURLToPath(new URL("..", import.meta.url));
const { chromium } = await import(pathToFileURL(join(root, "tests/playground/node_modules/playwright-core/index.mjs")).href);
const [page = join(root, "build/wasm/playground/page/playground.html"),
       out = join(root, "docs/tuning-proposals.png")] = process.argv.slice(2);

const browser = await chromium.launch({ executablePath: "/usr/bin/chromium" });
try {
  const tab = await browser.newPage({ viewport: { width: 1366, height: 800 } });
  await tab.addInitScript(() => { window.playgroundTestWanted = true; });
  await tab.goto(pathToFileURL(page).href);
  await tab.waitForFunction(() => window.playgroundTest, null, { timeout: 20000 });
  const level = readFileSync(join(root, "benchmarks/tuning/demo-walker-gap.json"), "utf8");
  const refused = await tab.evaluate(text => window.playgroundTest.setLevel(text), level);
  if (refused) throw new Error(refused);
  await tab.click("#find-settings");
  await tab.waitForFunction(() => window.playgroundTest.tuning.search()?.status === "done", null, { timeout: 60000 });
  await tab.evaluate(() => window.playgroundTest.tuning.settled());
  await tab.evaluate(() => window.playgroundTest.seek(200));
  await tab.locator("#tuning-panel").scrollIntoViewIfNeeded();
  await tab.mouse.move(0, 0);
  await tab.screenshot({ path: out });
  console.log(`wrote ${out}`);
} finally {
  await browser.close();
}
