// node tools/page-picture.mjs [PAGE] [OUT]: the README's picture of the live page, docs/playground.png: the demo
// level at frame 150 at 1366 x 800, in headless Chromium. Run through tools/page-picture.sh, which builds the page.
import { join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const root = fileURLToPath(new URL("..", import.meta.url));
const { chromium } = await import(pathToFileURL(join(root, "tests/playground/node_modules/playwright-core/index.mjs")).href);
const [page = join(root, "build/wasm/playground/page/playground.html"), out = join(root, "docs/playground.png")] =
  process.argv.slice(2);

const browser = await chromium.launch({ executablePath: "/usr/bin/chromium" });
try {
  const tab = await browser.newPage({ viewport: { width: 1366, height: 800 } });
  await tab.addInitScript(() => { window.playgroundTestWanted = true; });
  await tab.goto(pathToFileURL(page).href);
  await tab.waitForFunction(() => window.playgroundTest, null, { timeout: 20000 });
  await tab.evaluate(() => window.playgroundTest.seek(150));
  await tab.screenshot({ path: out });
  console.log(`wrote ${out}`);
} finally {
  await browser.close();
}
