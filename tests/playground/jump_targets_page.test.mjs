// Jump targets in the live page (the wasm build's playground.html) in headless Chromium, with real mouse and
// keyboard: a gap typed in gives the command line's answer for the object in its level, each answer applied in
// one undoable edit that the object's figures then confirm; the nearest answers with how far each is off when
// none is exact; an answer marked stale once the level changes; a question the engine refuses says why.
import { before, after } from "node:test";
import assert from "node:assert/strict";
import { call, closePage, levelOf, nativeJumpTargets, openPage, startBrowser, stopBrowser, testLevel, testUsing } from "./browser_page.mjs";

const test = testUsing("Vaulter");
// A walker before a pit 48 px wide, at half the frame rate: the answers hold at that rate.
const gapLevel = JSON.stringify({ ...JSON.parse(testLevel("tuning/gap.json")), timerCoef: 0.5 });
const NAMES = { walkSpeed: "Speed", gravity: "Gravity", jumpPower: "Jump Pow" };  // in the grid's order

before(startBrowser);
after(stopBrowser);

// The panel's words for an answer of the engine's: its settings in the grid's order, then each figure with how
// far it is off the target.
function answerText(proposal) {
  const settings = Object.keys(NAMES).map(key => `${NAMES[key]} ${proposal.params[key]}`).join(", ");
  const figure = (key, unit) => {
    const off = proposal.off[key] ?? 0, words = n => `${n} ${n === 1 && unit === "frames" ? "frame" : unit}`;
    return off ? `${words(proposal[key])} (${words(Math.abs(off))} ${off < 0 ? "less" : "more"})` : words(proposal[key]);
  };
  const gap = proposal.gap === undefined ? "" : `, gets over a gap of ${figure("gap", "px")}`;
  return `${settings}: rises ${figure("rise", "px")}, ${figure("airtime", "frames")} in the air${gap}`;
}

async function answers(page) {
  await page.waitForFunction(() => !document.querySelector("#jump-targets").disabled &&
                                   document.querySelector("#jump-panel .jump-answer").childElementCount > 0);
  return page.$$eval("#jump-panel .proposal-name", items => items.map(item => item.textContent));
}

test("a gap typed in: the command line's answer, each applied in one undoable edit that the figures confirm; stale once the level changes", async () => {
  const page = await openPage();
  assert.equal(await call(page, "setLevel", gapLevel), null);
  await page.click("#jump-gap");
  await page.keyboard.type("48");
  await page.keyboard.press("Enter");
  const listed = await answers(page);
  const native = nativeJumpTargets(gapLevel, 0, { gap: 48 });
  assert.ok(native.exact > 0, JSON.stringify(native));
  assert.deepEqual(listed, native.proposals.map(answerText), "the command line's answer, in the panel's words");
  assert.match(await page.textContent("#jump-panel .jump-answer"), new RegExp(`^${native.exact} settings? gives? exactly that`));

  const before = await call(page, "level");
  const chosen = native.proposals.length - 1;
  await page.click(`[data-apply-jump='${chosen}']`);
  await call(page, "settled");
  const params = (await levelOf(page)).objects[0].params;
  assert.deepEqual({ ...params, ...native.proposals[chosen].params }, params, "the answer's settings, the rest kept");
  assert.equal(params.holeJump, true);
  assert.match(await page.textContent("#figures"), /gets over a gap up to 48 px wide/);
  assert.equal(await page.textContent(`[data-apply-jump='${chosen}']`), "as now");
  await page.focus("#map");
  await page.keyboard.press("Control+z");
  assert.equal(await call(page, "level"), before, "one undo takes the settings back");

  // Another timer coefficient: the answers were measured at the old one.
  await page.fill("[data-field=timerCoef]", "1");
  await page.keyboard.press("Enter");
  await call(page, "settled");
  assert.match(await page.textContent("#jump-status"), /The level has changed since these were measured/);
  assert.deepEqual(await page.$$eval("[data-apply-jump]", buttons => buttons.map(button => button.disabled)),
                   native.proposals.map(() => true));
  await closePage(page);
});

test("none exact: the nearest measured, each with how far it is off; a question refused says why", async () => {
  const page = await openPage();
  assert.equal(await call(page, "setLevel", gapLevel), null);
  // Gravity goes to 50 hundredths of a pixel a frame: no jump of 5 frames rises 54 px.
  await page.click("#jump-rise");
  await page.keyboard.type("54");
  await page.keyboard.press("Tab");  // past the gap
  await page.keyboard.press("Tab");
  await page.keyboard.type("5");
  await page.click("#jump-targets");
  const listed = await answers(page);
  const native = nativeJumpTargets(gapLevel, 0, { rise: 54, airtime: 5 });
  assert.equal(native.exact, 0);
  assert.deepEqual(listed, native.proposals.map(answerText));
  for (const text of listed) assert.match(text, /\(\d+ px (less|more)\)/, "how far off the rise");
  assert.match(await page.textContent("#jump-panel .jump-answer"), /^No settings measured give exactly that; the nearest/);

  await page.fill("#jump-rise", "");
  await page.fill("#jump-airtime", "");
  await page.fill("#jump-gap", "2000");
  await page.click("#jump-targets");
  await page.waitForSelector("#jump-panel .error-text");
  assert.equal(await page.textContent("#jump-panel .error-text"), "targets.gap: expected a whole number from 1 to 1023, found 2000");
  await closePage(page);
});
