// Tuning by goal in the live page (the wasm build's playground.html) in headless Chromium: goal regions drawn,
// moved and resized with the mouse and edited in the panel, each an undoable edit kept with the level and its link; "Find
// settings" on the page's workers, whose proposals are the native playground's and meet every goal when it plays
// them, shown as ghost trails and applied with a click; a sealed box's honest closest try; progress, Cancel, an
// edit stopping a search, the engine never on the page's own thread; the mistakes people make.
import { before, after } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import {
  call, closePage, dragOnMap, levelOf, nativeFrames, nativeTrack, nativeTuning, openPage, startBrowser,
  stopBrowser, testLevel, testUsing,
} from "./browser_page.mjs";

// The movements its tests and levels use: without one of them in the build, they are skipped.
const test = testUsing("Vaulter", "Wallhugger", "Wanderer");

const root = join(fileURLToPath(new URL(".", import.meta.url)), "../..");
const gapLevel = testLevel("tuning/gap.json");
const sealedBox = testLevel("tuning/sealed-box.json");
const unreachable = readFileSync(join(root, "benchmarks/tuning/demo-walker-unreachable.json"), "utf8");

before(startBrowser);
after(stopBrowser);

// The gap level without its goals and tune: a walker to clear a 48 px gap.
function bareGap() {
  const level = JSON.parse(gapLevel);
  delete level.objects[0].goals;
  delete level.objects[0].tune;
  return JSON.stringify(level);
}

// The goals the object misses when the native playground plays `text` with these params.
function missedGoals(text, object, params) {
  const level = JSON.parse(text);
  level.objects[object].params = params;
  const frames = nativeFrames(JSON.stringify(level));
  const inside = (r, f) => {
    const o = frames[f][object];
    return o.x >= r.x && o.x < r.x + r.width && o.y >= r.y && o.y < r.y + r.height;
  };
  return level.objects[object].goals.flatMap((goal, g) => {
    const kind = ["reach", "avoid", "stayIn"].find(k => k in goal);
    const last = kind === "reach" && goal.by !== undefined ? goal.by : frames.length - 1;
    const hits = frames.slice(0, last + 1).map((_, f) => inside(goal[kind], f));
    const met = kind === "reach" ? hits.some(Boolean) : kind === "avoid" ? !hits.some(Boolean) : hits.every(Boolean);
    return met ? [] : [g];
  });
}

const goalsOf = async page => (await levelOf(page)).objects[0].goals;

// A time bound no search here reaches, typed as a person would: the page's answer is compared with the native
// playground's, which nativeTuning bounds alike, and where a bound falls depends on the machine.
async function boundOutOfReach(page) {
  await page.fill("#max-seconds", "3600");
  await page.press("#max-seconds", "Enter");
}

async function findSettings(page) {
  await page.click("#find-settings");
  await page.waitForFunction(() => window.playgroundTest.tuning.search()?.status !== "starting");
  await call(page, "tuning.settled");
  return call(page, "tuning.search");
}

test("goal regions drawn, moved and resized on the map and edited in the panel, each undone; kept in the level and its link", async () => {
  const page = await openPage();
  assert.equal(await call(page, "setLevel", bareGap()), null);
  const texts = [await call(page, "level")];
  const edits = [
    ["draw a reach region", async () => {
      await page.click("[data-draw-goal=reach]");
      await dragOnMap(page, { x: 160.2, y: 30.2 }, { x: 199.8, y: 39.8 });
    }, [{ reach: { x: 160, y: 30, width: 40, height: 10 } }]],
    ["move it by its inside", () => dragOnMap(page, { x: 180.5, y: 35.5 }, { x: 190.5, y: 33.5 }),
     [{ reach: { x: 170, y: 28, width: 40, height: 10 } }]],
    ["resize it by its bottom-right handle", () => dragOnMap(page, { x: 210, y: 38 }, { x: 220, y: 41 }),
     [{ reach: { x: 170, y: 28, width: 50, height: 13 } }]],
    ["resize it by its left handle, past its right side", () => dragOnMap(page, { x: 170, y: 34.5 }, { x: 260, y: 34.5 }),
     [{ reach: { x: 219, y: 28, width: 1, height: 13 } }]],
    ["type its width", async () => {
      await page.fill("[data-goal='0'] [data-field=width]", "40");
      await page.press("[data-goal='0'] [data-field=width]", "Enter");
    }, [{ reach: { x: 219, y: 28, width: 40, height: 13 } }]],
    ["type a frame to reach it by", async () => {
      await page.fill("[data-goal='0'] [data-field=by]", "300");
      await page.press("[data-goal='0'] [data-field=by]", "Enter");
    }, [{ reach: { x: 219, y: 28, width: 40, height: 13 }, by: 300 }]],
    ["place an avoid region with a click", async () => {
      await page.click("[data-draw-goal=avoid]");
      const spot = await call(page, "levelToClient", 120.2, 44.2);
      await page.mouse.click(spot.x, spot.y);
    }, [{ reach: { x: 219, y: 28, width: 40, height: 13 }, by: 300 }, { avoid: { x: 108, y: 32, width: 24, height: 24 } }]],
    ["remove the reach goal", () => page.click("[data-goal='0'] button"), [{ avoid: { x: 108, y: 32, width: 24, height: 24 } }]],
  ];
  for (const [what, edit, goals] of edits) {
    await edit();
    await call(page, "settled");
    assert.deepEqual(await goalsOf(page), goals, what);
    texts.push(await call(page, "level"));
  }
  for (let k = texts.length - 2; k >= 0; --k) {
    await page.click("#undo");
    assert.equal(await call(page, "level"), texts[k], `undo of ${edits[k][0]}`);
  }
  for (let k = 1; k < texts.length; ++k) await page.click("#redo");
  assert.equal(await call(page, "level"), texts[texts.length - 1]);

  await page.click("#copy-link");
  await page.waitForFunction(() => location.hash.startsWith("#level="));
  const link = page.url();
  await closePage(page);
  const reopened = await openPage(link);
  assert.deepEqual((await levelOf(reopened)).objects[0].goals, edits[edits.length - 1][2], "the link carries the goals");
  await closePage(reopened);
});

test("Find settings: the native playground's proposals, each meeting every goal natively, drawn as ghosts; one applied with a click and undone", async () => {
  const page = await openPage();
  assert.equal(await call(page, "setLevel", gapLevel), null);
  await boundOutOfReach(page);
  const ticked = await page.$$eval("#tune-list input:checked", boxes => boxes.map(box => box.dataset.tune));
  assert.deepEqual(ticked.sort(), ["gravity", "holeDistance", "jumpPower", "walkSpeed"], "the level's tune, ticked");
  const found = await findSettings(page);
  assert.equal(found.status, "done");
  assert.equal(found.maxSeconds, 3600, "the time bound typed");
  const native = nativeTuning(gapLevel, 0);
  assert.deepEqual(found.proposals, native.proposals, "the page's proposals are the command line's");
  assert.equal(found.reportTried, native.tried);
  assert.ok(found.proposals.length > 0);
  for (const proposal of found.proposals) assert.deepEqual(missedGoals(gapLevel, 0, proposal.params), [], JSON.stringify(proposal.changed));

  const names = { walkSpeed: "Speed", gravity: "Gravity", jumpPower: "Jump Pow", holeDistance: "HoleDistance" };
  const listed = await page.$$eval("#search-results .proposal-name", items => items.map(item => item.textContent));
  assert.deepEqual(listed, found.proposals.map(p => Object.entries(p.changed).map(([key, value]) => `${names[key]} ${value}`).join(", ")));

  const ghosts = await call(page, "tuning.ghostTracks");
  assert.equal(ghosts.length, found.proposals.length);
  found.proposals.forEach((proposal, k) => {
    const level = JSON.parse(gapLevel);
    level.objects[0].params = proposal.params;
    assert.deepEqual(ghosts[k].track, nativeTrack(JSON.stringify(level), 0).map(({ x, y }) => ({ x, y })), `ghost ${k + 1}`);
  });
  assert.equal(new Set(ghosts.map(ghost => ghost.colour)).size, ghosts.length, "each ghost its own colour");

  const before = await call(page, "level");
  const chosen = found.proposals.length - 1;
  await page.click(`[data-apply='${chosen}']`);
  await call(page, "settled");
  const applied = await levelOf(page);
  assert.deepEqual(applied.objects[0].params, found.proposals[chosen].params);
  assert.match(await call(page, "undoLabel"), new RegExp(`^settings ".+" for walker$`));
  assert.equal(await page.textContent(`[data-apply='${chosen}']`), "applied");
  assert.deepEqual(await call(page, "track", 0), nativeTrack(JSON.stringify(applied), 0), "the object now goes where its ghost went");
  await page.focus("#map");
  await page.keyboard.press("Control+z");
  assert.equal(await call(page, "level"), before, "one undo takes the settings back");
  await closePage(page);
});

test("a sealed box: no proposal, and the closest try as the native playground has it, with the goal it missed and by how much", async () => {
  const page = await openPage();
  assert.equal(await call(page, "setLevel", sealedBox), null);
  await page.fill("#max-tries", "2000");
  await page.press("#max-tries", "Enter");
  await boundOutOfReach(page);
  const found = await findSettings(page);
  const native = nativeTuning(sealedBox, 0, 2000);
  assert.deepEqual(found.proposals, []);
  assert.deepEqual(found.closest, native.closest);
  const text = await page.textContent("#search-results .proposal-name");
  assert.match(text, new RegExp(`misses goal 1 \\(reach\\) by ${native.closest.distance} px`));
  assert.match(await page.textContent("#search-text"), /^Nothing tried meets every goal: 2,000 of [\d,]+ settings tried/);
  assert.deepEqual(missedGoals(sealedBox, 0, found.closest.params), [0], "the closest try does miss its goal");
  const [ghost] = await call(page, "tuning.ghostTracks");
  assert.equal(ghost.closest, true, "the closest try is drawn");
  await closePage(page);
});

// The search runs on its workers, merged there too: closePage checks that the page's thread never ran the engine.
test("a search's progress, Cancel, and an edit that stops it; the search on its workers, never on the page's thread", async () => {
  const page = await openPage();
  assert.equal(await call(page, "setLevel", unreachable), null);
  await boundOutOfReach(page);
  await page.click("#find-settings");
  // Read as drawn, in the frame that shows the first tries: a fast machine ends the search in a second.
  const progress = await (await page.waitForFunction(() => {
    const text = document.getElementById("search-text").textContent;
    return window.playgroundTest.tuning.search()?.tried > 0 && text.startsWith("Searching") ? text : null;
  }, null, { polling: "raf" })).jsonValue();
  await call(page, "tuning.settled");
  const whole = await call(page, "tuning.search");
  console.log(`the whole allowance: ${whole.reportTried} tries in ${whole.seconds.toFixed(2)} s on ${whole.workers} workers, ` +
              `${Math.round(whole.triesPerSecond)} tries a second`);
  assert.match(progress, /^Searching for walker: [\d,]+ of [\d,]+ tries planned, [\d,]+ tries a second, on \d+ workers/);
  assert.match(progress, /\. Each setting is played in 1 run; (about \d+ s in all; )?it stops at 3600 s with what it found\.$/);
  assert.equal(whole.status, "done");
  assert.deepEqual(whole.closest, nativeTuning(unreachable, 0).closest);

  await page.click("#find-settings");
  await page.waitForFunction(() => window.playgroundTest.tuning.search()?.tried > 100);
  await page.click("#cancel-search");
  await call(page, "tuning.settled");
  const cancelled = await call(page, "tuning.search");
  assert.equal(cancelled.status, "stopped");
  assert.ok(cancelled.reportTried > 100 && cancelled.reportTried < whole.reportTried, `stopped after ${cancelled.reportTried} tries`);
  assert.match(await page.textContent("#search-text"), /^Stopped \(cancelled\) after [\d,]+ tries/);
  assert.equal(await page.isDisabled("#cancel-search"), true);

  await page.click("#find-settings");
  await page.waitForFunction(() => window.playgroundTest.tuning.search()?.tried > 0);
  await page.fill("#level-fields input[aria-label=seed]", "9");
  await page.press("#level-fields input[aria-label=seed]", "Enter");
  await call(page, "tuning.settled");
  const edited = await call(page, "tuning.search");
  assert.deepEqual([edited.status, edited.reason, edited.stale], ["stopped", "the level changed while it ran", true]);
  assert.equal(await page.isDisabled("[data-apply='0']"), true, "what it found is for a level that is gone");
  await closePage(page);
});

test("the mistakes people make: no goal, nothing ticked, a region off the map, a fence the object starts outside", async () => {
  const page = await openPage();
  assert.equal(await call(page, "setLevel", bareGap()), null);
  assert.equal(await page.isDisabled("#find-settings"), true);
  assert.match(await page.getAttribute("#find-settings", "title"), /walker has no goals yet/);

  const level = JSON.parse(gapLevel);
  level.objects[0].tune = ["jumpPower"];
  level.objects[0].goals.push({ avoid: { x: 400, y: 0, width: 10, height: 10 } }, { stayIn: { x: 100, y: 0, width: 50, height: 48 } });
  assert.equal(await call(page, "setLevel", JSON.stringify(level)), null);
  const before = await call(page, "level");
  await page.click("#tune-list input[data-tune=jumpPower]");
  assert.match(await call(page, "message"), /needs at least one parameter to change/);
  assert.equal(await page.isChecked("#tune-list input[data-tune=jumpPower]"), true);
  assert.equal(await call(page, "level"), before, "the level keeps its one ticked parameter");
  await page.check("#tune-list input[data-tune=gravity]");
  assert.deepEqual((await levelOf(page)).objects[0].tune, ["gravity", "jumpPower"]);
  await page.click("#tune-list button");
  assert.equal((await levelOf(page)).objects[0].tune, undefined, "all: every parameter, as a level without tune says");

  const notes = await page.$$eval("#goal-list .goal-notes", items => items.map(item => item.textContent));
  assert.deepEqual(notes, ["", "it lies outside the map", "the object starts outside it, so no setting can keep it in"]);
  await closePage(page);
});

test("proposals' ghosts are drawn in colours no object, probe or compare variant has", async () => {
  const page = await openPage();
  const { objects, probes } = await call(page, "colours");
  const { ghosts, variants } = await page.evaluate(() => window.playgroundTest.tuning.colours());
  const rgb = hex => [1, 3, 5].map(i => parseInt(hex.slice(i, i + 2), 16));
  for (const ghost of ghosts) {
    for (const other of [...objects, ...Object.values(probes), ...variants]) {
      const [a, b] = [rgb(ghost), rgb(other)];
      assert.ok(Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]) > 80, `${ghost} is too close to ${other}`);
    }
  }
  await closePage(page);
});

const herd = testLevel("tuning/herd.json");

test("a herd searched as one group: proof, margin and clearance in words, the sometimes list, every member's ghost, one undo", async () => {
  const page = await openPage();
  assert.equal(await call(page, "setLevel", herd), null);
  await boundOutOfReach(page);
  await page.fill("#max-tries", "3000");
  await page.press("#max-tries", "Enter");
  await page.click("#object-list li[data-index='2']");
  assert.equal(await page.isChecked("#whole-group"), true, "a member searches its group by default");
  assert.match(await page.textContent("#whole-group-choice"), /the whole group herd \(4 objects\)/);
  const found = await findSettings(page);
  assert.equal(found.status, "done");
  assert.equal(found.group, "herd");
  assert.deepEqual(found.members, [0, 1, 2, 3]);
  const native = nativeTuning(herd, "herd", 3000);
  assert.deepEqual(found.proposals, native.proposals, "the page's proposals are the command line's");
  assert.deepEqual(found.sometimes, native.sometimes);
  assert.ok(found.proposals.length > 0 && found.sometimes.length > 0, "the fixture has both");

  const names = { moveSpeed: "Speed", moveTime: "Move time", waitTime: "Wait time" };
  const rowName = key => names[key] ?? key;
  const details = await page.$$eval("#search-results ol.proposals:not(.sometimes) .proposal-details", items => items.map(item => item.textContent));
  found.proposals.forEach((proposal, k) => {
    assert.match(details[k], /^holds under 16 seeds; /, `proposal ${k + 1}: ${details[k]}`);
    for (const [key, [low, high]] of Object.entries(proposal.margin)) {
      assert.ok(details[k].includes(low === high ? ` must be ${low} exactly` : ` may be ${low} to ${high}`), `${key} in ${details[k]}`);
    }
    const { clearance } = proposal;
    assert.ok(details[k].endsWith(`tightest: goal 1 (stay in) of the group herd, for ${clearance.name}, with ${clearance.pixels} px to spare`), details[k]);
  });
  const sometimes = await page.$$eval("#search-results ol.sometimes li", items => items.map(item => ({
    details: item.querySelector(".proposal-details").textContent, button: item.querySelector("button").textContent,
  })));
  assert.deepEqual(sometimes, found.sometimes.map(entry => ({ details: entry.proof.text, button: "apply anyway" })));
  assert.match(sometimes[0].details, /^holds under \d+ of 16 runs/);

  // Each proposal's ghost is a run of the level with every member's settings: each member's track natively.
  const ghosts = await call(page, "tuning.ghostTracks");
  assert.equal(ghosts.length, found.proposals.length);
  found.proposals.forEach((proposal, k) => {
    const level = JSON.parse(herd);
    for (const member of proposal.members) level.objects[member.object].params = member.params;
    const frames = nativeFrames(JSON.stringify(level));
    assert.deepEqual(ghosts[k].members.map(member => member.object), [0, 1, 2, 3]);
    for (const member of ghosts[k].members) {
      assert.deepEqual(member.track, frames.map(frame => ({ x: frame[member.object].x, y: frame[member.object].y })), `ghost ${k + 1}, member ${member.object}`);
    }
  });

  // Applied with a click: every member's params at once; one undo takes them all back.
  const before = await call(page, "level");
  await page.click("[data-apply='0']");
  await call(page, "settled");
  const applied = await levelOf(page);
  for (const member of found.proposals[0].members) assert.deepEqual(applied.objects[member.object].params, member.params);
  assert.match(await call(page, "undoLabel"), /^settings ".+" for the group herd$/);
  await page.click("#undo");
  assert.equal(await call(page, "level"), before, "one undo takes every member's settings back");

  await page.click("[data-apply-sometimes='0']");
  await call(page, "settled");
  const risky = await levelOf(page);
  assert.equal(found.sometimes[0].members.length, 4);
  for (const member of found.sometimes[0].members) assert.deepEqual(risky.objects[member.object].params, member.params);
  assert.match(await call(page, "undoLabel"), /\(holding only sometimes\) for the group herd$/);

  // Alone, a member's search keeps the others' and the group's goals but tunes only it.
  await page.click("#undo");
  await page.click("#object-list li[data-index='2']");
  await page.click("#whole-group");
  const alone = await findSettings(page);
  assert.equal(alone.group, null);
  assert.deepEqual(alone.members, [2]);
  await closePage(page);
});

test("a search cut short by its time bound says so and shows what it found", async () => {
  const page = await openPage();
  assert.equal(await call(page, "setLevel", readFileSync(join(root, "benchmarks/tuning/long-64.json"), "utf8")), null);
  await page.click("#object-list li[data-index='2']");
  await page.fill("#max-seconds", "1");
  await page.press("#max-seconds", "Enter");
  const found = await findSettings(page);
  assert.deepEqual([found.status, found.reason], ["stopped", "the time bound of 1 s"]);
  assert.ok(found.reportTried > 0 && found.reportTried < 20000, `${found.reportTried} tries`);
  assert.match(await page.textContent("#search-text"), /^Stopped \(the time bound of 1 s\) after [\d,]+ tries: the best found so far\./);
  const listed = await page.$$eval("#search-results ol.proposals:not(.sometimes) .proposal-name", items => items.length);
  assert.equal(listed, Math.max(1, found.proposals.length), "its proposals, or the closest try");
  await closePage(page);
});

test("a member shows its group's goals; ghost, group and the group's tune edited in the panel, each one undo", async () => {
  const page = await openPage();
  assert.equal(await call(page, "setLevel", herd), null);
  await page.click("#object-list li[data-index='1']");
  await call(page, "settled");
  assert.deepEqual(await page.$$eval("#group-goals li", items => items.map(item => item.textContent)), ["1 stay in: x 8, y 8, 144 x 144"]);
  assert.equal(await page.textContent("#goal-list"), "sheep 2 has no goals of its own.");
  const original = await call(page, "level");
  const undone = async () => {
    await page.click("#undo");
    await call(page, "settled");
    assert.equal(await call(page, "level"), original, "one undo");
  };

  await page.click("#object-ghost");
  await call(page, "settled");
  assert.equal((await levelOf(page)).objects[1].ghost, true);
  assert.equal(await call(page, "undoLabel"), "make sheep 2 a ghost");
  await undone();
  assert.equal(await page.isChecked("#object-ghost"), false);

  await page.fill("#object-group", "");
  await page.press("#object-group", "Enter");
  await call(page, "settled");
  assert.equal((await levelOf(page)).objects[1].group, undefined);
  assert.equal(await page.isHidden("#whole-group-choice"), true, "no group to search");
  assert.equal(await page.textContent("#goal-list"), "sheep 2 has no goals yet.");
  await undone();

  await page.fill("#object-group", "pair");
  await page.press("#object-group", "Enter");
  await call(page, "settled");
  const paired = await levelOf(page);
  assert.deepEqual([paired.objects[1].group, paired.groups.pair], ["pair", {}], "a new group made with it");
  assert.equal(await page.textContent("#group-goals"), "The group pair has no goals of its own.");
  await undone();

  // The group searched as one changes what the group's tune says.
  assert.equal(await page.textContent("#tune-heading"), "The search of the group herd may change");
  await page.uncheck("#tune-list input[data-tune='waitTime']");
  await call(page, "settled");
  const retuned = await levelOf(page);
  assert.deepEqual(retuned.groups.herd.tune, ["moveSpeed", "moveTime"]);
  assert.equal(retuned.objects[1].tune, undefined);
  await undone();
  await page.uncheck("#whole-group");
  await call(page, "settled");
  assert.equal(await page.textContent("#tune-heading"), "The search may change");
  assert.equal(await page.isChecked("#tune-list input[data-tune='waitTime']"), true, "the object's own tune: every parameter");
  await closePage(page);
});

test("the goals without a region and a reach's first frame, and a range to tune, edited in the panel, undone, searched as the command line does", async () => {
  const page = await openPage();
  assert.equal(await call(page, "setLevel", bareGap()), null);
  const frames = (await levelOf(page)).frames;
  const original = await call(page, "level");
  const type = async (selector, value) => {
    await page.fill(selector, value);
    await page.press(selector, "Enter");
    await call(page, "settled");
  };
  await page.click("[data-draw-goal=reach]");
  await dragOnMap(page, { x: 160.2, y: 30.2 }, { x: 199.8, y: 49.8 });
  await call(page, "settled");
  const steps = [
    [() => type("[data-goal='0'] [data-field=from]", "20"), { reach: { x: 160, y: 30, width: 40, height: 20 }, from: 20 }],
    [() => page.click("[data-add-goal=onGround]"), { onGround: frames }],
    [() => type("[data-goal='1'] [data-field=first]", "150"), { onGround: [150, frames] }],
    [() => type("[data-goal='1'] [data-field=last]", "150"), { onGround: 150 }],
    [() => page.click("[data-add-goal=keepMoving]"), { keepMoving: Math.min(60, frames) }],
    [() => type("[data-goal='2'] [data-field=still]", "45"), { keepMoving: 45 }],
    [() => page.click("[data-add-goal=stayInLevel]"), { stayInLevel: true }],
  ];
  const texts = [await call(page, "level")];
  for (const [step, expected] of steps) {
    await step();
    await call(page, "settled");
    const goals = (await levelOf(page)).objects[0].goals;
    assert.ok(goals.some(goal => JSON.stringify(goal) === JSON.stringify(expected)), `${JSON.stringify(expected)} in ${JSON.stringify(goals)}`);
    texts.push(await call(page, "level"));
  }
  await type("#tune-list input[data-tune-range=jumpPower]", "20-60");
  const tune = (await levelOf(page)).objects[0].tune;
  assert.deepEqual(tune.find(entry => typeof entry === "object"), { jumpPower: [20, 60] });
  assert.equal(await page.inputValue("#tune-list input[data-tune-range=jumpPower]"), "20-60");
  texts.push(await call(page, "level"));
  await type("#tune-list input[data-tune-range=jumpPower]", "twenty");
  assert.match(await call(page, "message"), /a range is two numbers/);
  assert.equal(await call(page, "level"), texts[texts.length - 1], "nothing changed");
  const edited = texts[texts.length - 1];
  for (let k = texts.length - 1; k > 0; --k) {
    await page.click("#undo");
    await call(page, "settled");
    assert.equal(await call(page, "level"), texts[k - 1], `undo back to step ${k - 1}`);
  }

  // Opened again from its text, the level is the same; the search reads every goal as the command line does.
  assert.equal(await call(page, "setLevel", edited), null);
  assert.deepEqual(await levelOf(page), JSON.parse(edited));
  await boundOutOfReach(page);
  const found = await findSettings(page);
  const native = nativeTuning(edited, 0);
  assert.deepEqual([found.proposals, found.closest], [native.proposals, native.closest]);
  await closePage(page);
  assert.notEqual(edited, original);
});

// What the page sends its workers, summed up as it goes (the search's workers are made as the page runs): each
// message's type, keys, the longest text anywhere in it, the bytes it carries and the ports it hands over.
function recordWorkerMessages() {
  window.sentToWorkers = [];
  const longestText = value => {
    if (typeof value === "string") return value.length;
    if (value === null || typeof value !== "object" || ArrayBuffer.isView(value)) return 0;
    return Math.max(0, ...Object.values(value).map(longestText));
  };
  const bytes = value => {
    if (ArrayBuffer.isView(value)) return value.byteLength;
    if (value === null || typeof value !== "object") return 0;
    return Object.values(value).reduce((sum, part) => sum + bytes(part), 0);
  };
  const post = Worker.prototype.postMessage;
  Worker.prototype.postMessage = function (message, transfer) {
    window.sentToWorkers.push({
      type: message?.type, keys: Object.keys(message ?? {}).sort(), longestText: longestText(message), bytes: bytes(message),
      ports: (transfer ?? []).filter(item => item instanceof MessagePort).length,
    });
    return post.call(this, message, transfer);
  };
}

test("the search's workers get the document from the engine's worker, never the level's text, and answer as the command line on the painted level", async () => {
  const page = await openPage(undefined, undefined, undefined, recordWorkerMessages);
  assert.equal(await call(page, "setLevel", gapLevel), null);
  await boundOutOfReach(page);
  // A pillar at the pit's far side narrows the gap from 48 px to 40.
  await page.click("input[name=tool][value=paint]");
  await page.selectOption("#cell", "4");
  await dragOnMap(page, { x: 137, y: 41 }, { x: 142, y: 41 });
  await call(page, "settled");
  const painted = await levelOf(page);
  assert.equal(painted.scenery.art[10].slice(24, 36), "..........##", "the pillar painted");
  await page.evaluate(() => { window.sentToWorkers = []; });

  const found = await findSettings(page);
  assert.equal(found.status, "done");
  const native = nativeTuning(JSON.stringify(painted), 0);
  assert.deepEqual([found.proposals, found.closest, found.reportTried], [native.proposals, native.closest, native.tried],
                   "the command line's answer for the level as painted");
  assert.notDeepEqual(native.proposals, nativeTuning(gapLevel, 0).proposals, "the pillar changes the answer");

  const sent = await page.evaluate(() => window.sentToWorkers);
  const starts = sent.filter(message => message.type === "tuneStart");
  assert.equal(starts.length, found.workers, "one start a worker");
  assert.ok(starts.every(start => start.ports === 1 && !start.keys.includes("level") && !start.keys.includes("text")), JSON.stringify(starts[0]));
  assert.deepEqual(sent.filter(message => message.type === "shareDocument").map(message => message.ports), [found.workers],
                   "the engine's worker sends each its copy");
  assert.deepEqual(sent.filter(message => message.bytes > 0), [], "the page copies no scenery to a worker");
  // A row of the art is 60 characters, the level's text over a thousand.
  assert.ok(sent.every(message => message.longestText < painted.scenery.art[0].length),
            `texts of ${Math.max(...sent.map(message => message.longestText))} characters sent`);
  await closePage(page);
});
