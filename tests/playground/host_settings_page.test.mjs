// The hand-off in the live page (the wasm build's playground.html) in headless Chromium, with real mouse and
// keyboard: "Copy for the host" puts the selected object's settings on the clipboard as the plug-in's own property
// grid shows them (its rows in its order, with its names, check boxes on or off, named choices by name), for
// every movement the page offers, and as the command line's --settings prints them; Save writes each object's
// params in the grid's order, the same each time.
import { before, after } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { call, closePage, levelOf, nativeSettings, openPage, startBrowser, stopBrowser, testLevel, testUsing } from "./browser_page.mjs";

const anyMovement = testUsing();
const withWalker = testUsing("Vaulter");
const walkerLevel = testLevel("walker_floor.json");

before(startBrowser);
after(stopBrowser);

// The selected object's grid as the page shows it, row by row: the label, and what its control shows.
const shownGrid = page => page.$$eval("#property-grid > label", labels => labels.map(label => {
  const control = document.getElementById(label.htmlFor);
  let value;
  if (control.matches("input[type=checkbox]")) value = control.checked ? "on" : "off";
  else if (control.matches("input[type=number]")) value = control.value;
  else if (control.matches("select")) value = control.selectedOptions[0].text;
  else value = [...control.querySelectorAll("input:checked")].map(box => box.parentElement.textContent).join(", ") || "none";
  return `${label.textContent}: ${value}`;
}));

anyMovement("Copy for the host: each movement's settings as its own grid shows them, on the clipboard and as the command line prints them", async () => {
  const page = await openPage();
  await page.context().grantPermissions(["clipboard-read", "clipboard-write"]);
  assert.equal(await call(page, "setLevel", walkerLevel), null);
  const plugins = await page.$$eval("#add-plugin option", options => options.map(option => option.value));
  assert.ok(plugins.length > 0);
  for (const [k, plugin] of plugins.entries()) {
    await page.click("input[name=tool][value=add]");
    await page.selectOption("#add-plugin", plugin);
    const spot = await call(page, "levelToClient", 40 + 30 * k, 10);
    await page.mouse.click(spot.x, spot.y);
    await call(page, "settled");
    // Every check box the other way, the first number and the first direction changed, the last named choice.
    for (const box of await page.$$("#property-grid input[type=checkbox][data-property]")) {
      await box.click();
      await call(page, "settled");
    }
    const number = await page.$("#property-grid input[type=number][data-property]");
    if (number) {
      await number.click({ clickCount: 3 });
      await page.keyboard.type(String(Number(await number.getAttribute("min")) + 3));
      await page.keyboard.press("Enter");
      await call(page, "settled");
    }
    const direction = await page.$("#property-grid div[data-property] input[type=checkbox]");
    if (direction) {
      await direction.click();
      await call(page, "settled");
    }
    const choice = await page.$("#property-grid select[data-property]");
    if (choice) {
      await choice.selectOption({ index: (await choice.$$("option")).length - 1 });
      await call(page, "settled");
    }

    await page.click("#copy-for-host");
    await page.waitForSelector("#host-settings:not([hidden])");
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    const level = await levelOf(page);
    const object = level.objects[await call(page, "selected")];
    assert.equal(object.plugin, plugin);
    assert.deepEqual(copied.split("\n"), [`${object.name} (${plugin})`, ...await shownGrid(page), ""], plugin);
    assert.equal(await page.textContent("#host-settings"), copied, "shown under the grid as copied");
    assert.match(await call(page, "message"), new RegExp(`^Copied the \\d+ settings of ${object.name}`));
    assert.equal(copied, nativeSettings(JSON.stringify(level), await call(page, "selected")), "what --settings prints");
  }
  // An edit leaves the copy behind: it is no longer shown as the object's settings.
  const first = "#property-grid input[data-property]";
  if (await page.getAttribute(first, "type") === "checkbox") await page.click(first);
  else {
    await page.click(first, { clickCount: 3 });
    await page.keyboard.type(String(Number(await page.inputValue(first)) + 1));
    await page.keyboard.press("Enter");
  }
  await call(page, "settled");
  assert.equal(await page.isHidden("#host-settings"), true);
  await closePage(page);
});

withWalker("Save writes each object's params in the grid's order, as they were written, and the same each time", async () => {
  const page = await openPage();
  const level = JSON.parse(walkerLevel);
  level.objects[0].params = { jumpPower: 40, holeJump: true, "jump pow": undefined, speed: 9, gravity: 10, initDirMask: ["right"] };
  delete level.objects[0].params["jump pow"];
  assert.equal(await call(page, "setLevel", JSON.stringify(level)), null);
  const save = async () => {
    const [download] = await Promise.all([page.waitForEvent("download"), page.click("#save-file")]);
    return readFileSync(await download.path(), "utf8");
  };
  const first = await save();
  assert.deepEqual(Object.keys(JSON.parse(first).objects[0].params), ["speed", "gravity", "initDirMask", "holeJump", "jumpPower"]);
  assert.equal(await save(), first, "saved twice, the same text");
  // An edit through the grid comes back from the plug-in by level key, and is saved in the grid's order too.
  await page.check('#property-grid [data-property="wallTurn"]');
  await call(page, "settled");
  assert.deepEqual(Object.keys(JSON.parse(await save()).objects[0].params).slice(0, 4), ["walkSpeed", "gravity", "initDirMask", "wallTurn"]);
  await closePage(page);
});
