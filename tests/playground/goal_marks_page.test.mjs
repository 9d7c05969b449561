// The goals about frames on the timeline, and the goals drawn on the map that the pointer does not edit: a walker
// that falls into a gap (on the ground for a few frames of its range only, its flag missed, off the map) and a
// sheep that waits too long, in a group whose goals it must meet. The marks are where the native playground's
// frames put them by the rules the search holds objects to; an edit typed in or a window's end dragged moves them,
// and Undo puts them back.
import { before, after } from "node:test";
import assert from "node:assert/strict";
import { call, closePage, nativeData, openPage, startBrowser, stopBrowser, testLevel, testUsing } from "./browser_page.mjs";
import { solidOf, spansOf } from "../engine/proposal_runs.mjs";

const test = testUsing("Vaulter", "Wanderer");

before(startBrowser);
after(stopBrowser);

function fallingWalkerAndSheep() {
  const level = JSON.parse(testLevel("tuning/gap.json"));
  level.frames = 300;
  level.objects[0].goals = [
    { reach: { x: 160, y: 30, width: 40, height: 10 }, from: 20, by: 250 },
    { onGround: [40, 120] },
    { stayInLevel: true },
    { keepMoving: 100 },
  ];
  level.objects.push({ name: "sheep", plugin: "Wanderer", x: 40, y: 20, box: { width: 6, height: 6, hotX: 3, hotY: 3 },
                       params: { moveSpeed: 8, moveTime: 20, waitTime: 50, waitRandom: 0 }, group: "herd", goals: [{ keepMoving: 50 }] });
  level.groups = { herd: { goals: [{ stayIn: { x: 8, y: 4, width: 120, height: 30 } }, { reach: { x: 28, y: 0, width: 8, height: 4 }, from: 100, by: 200 }] } };
  return JSON.stringify(level);
}

// From the native frames, by the rules as the README words them.
function expectedOf(data, i) {
  const solid = solidOf(data);
  const [w, h, hx, hy] = data.objects[i].box;
  const place = f => data.frames[f][i];
  const grounded = f => {
    const { x, y } = place(f);
    for (let py = y - hy + 1; py < y - hy + 1 + h; ++py) for (let px = x - hx; px < x - hx + w; ++px) if (solid(px, py)) return true;
    return false;
  };
  const last = data.frames.length - 1;
  const inside = (r, { x, y }) => x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
  const firstIn = (region, from, by) => { for (let f = from; f <= by; ++f) if (inside(region, place(f))) return f; return null; };
  const stillTooLong = most => {
    const found = [];
    let since = 0;
    for (let f = 1; f <= last + 1; ++f) {
      if (f <= last && place(f).x === place(f - 1).x && place(f).y === place(f - 1).y) continue;
      if (f - 1 - since > most) found.push([since, f - 1]);
      since = f;
    }
    return found;
  };
  return {
    offGround: (from, to) => spansOf(data.frames.map((_, f) => f >= from && f <= to && !grounded(f))),
    offMap: spansOf(data.frames.map((_, f) => !inside({ x: 0, y: 0, width: data.width, height: data.height }, place(f)))),
    firstIn, stillTooLong,
  };
}

const marksOf = (lane, kind) => lane.marks.filter(mark => mark.mark === kind).map(({ first, last }) => [first, last]);
const laneOf = (lanes, kind) => lanes.find(lane => lane.kind === kind);

// The title of what the mouse points at, moved onto the middle of the mark.
async function titleUnderMouse(page, selector) {
  const box = await page.locator(selector).boundingBox();
  const x = box.x + box.width / 2, y = box.y + box.height / 2;
  await page.mouse.move(x, y);
  return page.evaluate(([x, y]) => document.elementFromPoint(x, y).title, [x, y]);
}

test("goals about frames: marked under the slider where the native frames say, missed frames as missed, moved by an edit typed or dragged and put back by Undo", async () => {
  const text = fallingWalkerAndSheep();
  const data = nativeData(text);
  const walker = expectedOf(data, 0);
  const offGround = walker.offGround(40, 120);
  assert.ok(offGround.length > 0 && offGround[0][0] > 40, "the fixture's walker is on the ground for the start of its range only");
  assert.equal(walker.firstIn({ x: 160, y: 30, width: 40, height: 10 }, 20, 250), null, "the fixture's walker misses its flag");
  assert.ok(walker.offMap.length > 0, "the fixture's walker leaves the map");

  const page = await openPage();
  assert.equal(await call(page, "setLevel", text), null);
  await call(page, "settled");
  let lanes = await call(page, "goalMarks");
  assert.deepEqual(lanes.map(lane => lane.kind), ["reach", "onGround", "stayInLevel", "keepMoving"]);
  const reach = laneOf(lanes, "reach");
  assert.deepEqual(marksOf(reach, "window"), [[20, 250]]);
  assert.deepEqual(marksOf(reach, "missed"), [[250, 250]]);
  const ground = laneOf(lanes, "onGround");
  assert.deepEqual(marksOf(ground, "window"), [[40, 120]]);
  assert.deepEqual(marksOf(ground, "missed"), offGround);
  assert.deepEqual(marksOf(laneOf(lanes, "stayInLevel"), "missed"), walker.offMap);
  assert.deepEqual(laneOf(lanes, "keepMoving").marks, []);
  assert.match(laneOf(lanes, "keepMoving").title, /never still for more than 100 frames; met$/);

  // Each mark says what it is where the mouse points at it.
  const [first, last] = offGround[0];
  const missedTitle = await titleUnderMouse(page, '.goal-lane-onGround .goal-mark-missed');
  assert.equal(missedTitle, `goal 2 (on the ground): missed: off the ground at frames ${first} to ${last} (click: frame ${first})`);
  assert.match(await titleUnderMouse(page, '.goal-lane-reach .goal-mark-missed'), /^goal 1 \(reach\): missed: not in its region by frame 250 /);
  // and a click on a miss shows its frame.
  await page.locator('.goal-lane-onGround .goal-mark-missed').click();
  await call(page, "settled");
  assert.match(await page.locator("#frame-label").textContent(), new RegExp(`^frame ${first} / 300`));

  // The map draws the walker's staying in the level along the map's edge.
  assert.ok((await call(page, "labels")).some(label => label.text === "3 stay in the level"));

  // The range ended before the walker leaves the ground, typed in: held; Undo brings the miss back.
  const to = page.locator('[data-focus-key="goal:1:last"]');
  await to.click();
  await page.keyboard.press("Control+A");
  await page.keyboard.type(String(first - 1));
  await page.keyboard.press("Enter");
  await call(page, "settled");
  assert.deepEqual(JSON.parse(await call(page, "level")).objects[0].goals[1], { onGround: [40, first - 1] });
  lanes = await call(page, "goalMarks");
  assert.deepEqual(marksOf(laneOf(lanes, "onGround"), "window"), [[40, first - 1]]);
  assert.deepEqual(marksOf(laneOf(lanes, "onGround"), "missed"), walker.offGround(40, first - 1));
  assert.deepEqual(marksOf(laneOf(lanes, "onGround"), "missed"), []);
  assert.match(laneOf(lanes, "onGround").title, /; met$/);
  await page.click("#undo");
  await call(page, "settled");
  assert.deepEqual(marksOf(laneOf(await call(page, "goalMarks"), "onGround"), "missed"), offGround);

  // The reach's window dragged by its last end, with the mouse, to about frame 150: one edit of its "by", the
  // miss marked there; Undo puts it back.
  const end = await page.locator(".goal-lane-reach .goal-end-last").boundingBox();
  const strip = await page.locator("#goal-marks").boundingBox();
  await page.mouse.move(end.x + end.width / 2, end.y + end.height / 2);
  await page.mouse.down();
  await page.mouse.move(strip.x + strip.width * 150 / 300, end.y + end.height / 2, { steps: 8 });
  await page.mouse.up();
  await call(page, "settled");
  const by = JSON.parse(await call(page, "level")).objects[0].goals[0].by;
  assert.ok(Math.abs(by - 150) <= 2, `dragged to frame ${by}`);
  lanes = await call(page, "goalMarks");
  assert.deepEqual(marksOf(laneOf(lanes, "reach"), "window"), [[20, by]]);
  assert.deepEqual(marksOf(laneOf(lanes, "reach"), "missed"), [[by, by]]);
  assert.equal(await call(page, "undoLabel"), "drag the frames of goal 1 (reach) of walker");
  await page.click("#undo");
  await call(page, "settled");
  assert.equal(JSON.parse(await call(page, "level")).objects[0].goals[0].by, 250);

  // The sheep, clicked on the map: its own keep-moving goal missed at every long wait, its group's reach met at
  // the frame it first gets there; its group's regions drawn on the map under the group's name.
  const sheep = expectedOf(data, 1);
  const waits = sheep.stillTooLong(50);
  assert.ok(waits.length > 0 && sheep.stillTooLong(49).length > waits.length, "the fixture's sheep waits 50 frames, which is allowed, and longer");
  const at = await call(page, "levelToClient", 40, 20);
  await page.mouse.click(at.x, at.y);
  await call(page, "settled");
  lanes = await call(page, "goalMarks");
  assert.deepEqual(lanes.map(lane => lane.kind), ["keepMoving", "reach"]);
  assert.deepEqual(marksOf(lanes[0], "missed"), waits);
  const arrives = sheep.firstIn({ x: 28, y: 0, width: 8, height: 4 }, 100, 200);
  assert.notEqual(arrives, null, "the fixture's sheep gets to its group's flag");
  assert.deepEqual(marksOf(lanes[1], "met"), [[arrives, arrives]]);
  assert.match(lanes[1].title, new RegExp(`^goal 2 \\(reach\\) of the group herd: .*; met at frame ${arrives}$`));
  const labels = (await call(page, "labels")).map(label => label.text);
  assert.ok(labels.includes("herd: 1 stay in") && labels.includes("herd: 2 reach by 200"), labels.join(" | "));
  assert.ok(!labels.includes("3 stay in the level"), "the walker's goals go with its selection");

  // A group's regions are not moved by the pointer: a drag on the fence's edge moves nothing in the level.
  const before = await call(page, "level");
  const edge = await call(page, "levelToClient", 60, 4);
  await page.mouse.move(edge.x, edge.y);
  await page.mouse.down();
  await page.mouse.move(edge.x, edge.y + 30, { steps: 5 });
  await page.mouse.up();
  await call(page, "settled");
  assert.deepEqual(JSON.parse(await call(page, "level")).groups, JSON.parse(before).groups);
  await closePage(page);
});
