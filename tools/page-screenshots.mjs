// node tools/page-screenshots.mjs [PAGE]: pictures of the live page for the README, in headless Chromium: the demo
// level at frame 150 with the walker selected (its jump drawn where the page draws one), two compare variants of
// it and a parameter's summary, at 1366 x 768 (docs/playground.png), 1024 x 768 (docs/playground-1024.png, the
// whole page, as the inspector stands below the map there) and 1920 x 1080 (docs/playground-1920.png). Run
// through tools/page-picture.sh, which builds the page and installs tests/playground's packages; not a test.
import { join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const root = fileURLToPath(new URL("..", import.meta.url));
const { chromium } = await import(pathToFileURL(join(root, "tests/playground/node_modules/playwright-core/index.mjs")).href);
const [page = join(root, "build/wasm/playground/page/playground.html")] = process.argv.slice(2);
const shots = [[1366, 768, "docs/playground.png", false], [1024, 768, "docs/playground-1024.png", true], [1920, 1080, "docs/playground-1920.png", false]];

async function variant(tab, k, key, value) {
  await tab.click("#add-variant");
  await tab.click(`#variants details:nth-child(${k}) summary`);
  const field = tab.locator(`#variants details:nth-child(${k}) [data-property="${key}"]`);
  if (typeof value === "boolean") await (value ? field.check() : field.uncheck());
  else { await field.fill(String(value)); await field.press("Enter"); }
  await tab.evaluate(() => window.playgroundTest.settled());
}

const browser = await chromium.launch({ executablePath: "/usr/bin/chromium" });
try {
  for (const [width, height, out, fullPage] of shots) {
    const tab = await browser.newPage({ viewport: { width, height } });
    await tab.addInitScript(() => { window.playgroundTestWanted = true; });
    await tab.goto(pathToFileURL(page).href);
    await tab.waitForFunction(() => window.playgroundTest, null, { timeout: 20000 });
    await tab.evaluate(() => window.playgroundTest.settled());
    await variant(tab, 1, "holeJump", false);
    await variant(tab, 2, "walkSpeed", 24);
    await tab.click("#variants details:nth-child(1) summary");
    await tab.evaluate(() => window.playgroundTest.seek(150));
    await tab.hover("#property-grid label >> nth=1");
    await tab.evaluate(() => window.scrollTo(0, 0));
    await tab.screenshot({ path: join(root, out), fullPage });
    console.log(`wrote ${out}`);
    await tab.close();
  }
} finally {
  await browser.close();
}
