// What the selected object's goals say about frames, and what the shown run makes of them, for the timeline: an
// on-the-ground goal's frames and those of them it is off the ground at, a reach's window and the frame it gets
// there (or its last frame, missed), the stretches it stands still longer than a keep-moving goal allows, the frames its
// hot spot is off the map. Its own goals and its group's, each judged by the rules the search holds it to.
import { goalKind, goalsOf, goalTitle, groundFrames } from "./goals.js";

// The kinds the timeline shows.
export const FRAME_KINDS = ["onGround", "reach", "keepMoving", "stayInLevel"];

// By run, for each object: whether it stands on solid (its box one pixel lower covers solid) at each frame so far.
// A run's frames only ever grow, so each frame is judged once.
const groundMemo = new WeakMap();

function groundFlags(run, object, box, scenery) {
  let byObject = groundMemo.get(run);
  if (!byObject) groundMemo.set(run, byObject = new Map());
  let memo = byObject.get(object);
  if (!memo) byObject.set(object, memo = { flags: new Uint8Array(run.frames + 1), upTo: -1 });
  for (let f = memo.upTo + 1; f <= run.reached; ++f) memo.flags[f] = standsOnSolid(scenery, box, run.x(f, object), run.y(f, object)) ? 1 : 0;
  memo.upTo = Math.max(memo.upTo, run.reached);
  return memo.flags;
}

// Whether the box with its hot spot at (x, y), one pixel lower, covers a solid pixel; the map's outside is free.
export function standsOnSolid(scenery, box, x, y) {
  const left = Math.max(0, x - box.hotX), right = Math.min(scenery.width, x - box.hotX + box.width);
  const top = Math.max(0, y - box.hotY + 1), bottom = Math.min(scenery.height, y - box.hotY + 1 + box.height);
  for (let row = top; row < bottom; ++row) {
    const at = row * scenery.width;
    for (let column = left; column < right; ++column) if (scenery.solid[at + column]) return true;
  }
  return false;
}

// [first, last] spans of the frames from..to at which fails(frame).
function spansWhere(from, to, fails) {
  const spans = [];
  for (let f = from; f <= to; ++f) {
    if (!fails(f)) continue;
    const last = spans[spans.length - 1];
    if (last && last[1] === f - 1) last[1] = f; else spans.push([f, f]);
  }
  return spans;
}

// The stretches in which the object stays at one place for more than `most` frames in a row: [first, last], the
// first being the frame it arrived there.
function stillTooLong(run, object, most) {
  const spans = [];
  let since = 0;
  for (let f = 1; f <= run.reached + 1; ++f) {
    const still = f <= run.reached && run.x(f, object) === run.x(f - 1, object) && run.y(f, object) === run.y(f - 1, object);
    if (still) continue;
    if (f - 1 - since > most) spans.push([since, f - 1]);
    since = f;
  }
  return spans;
}

const inRegion = (r, x, y) => x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;

// One goal's marks: { window: [first, last] | null, missed: [[first, last]], met: frame | null }, the verdicts
// only from a run of the document as it is (run null: none). A reach missed is marked at its last frame.
function marksOf(goal, kind, frames, run, object, doc) {
  const window = kind === "onGround" ? groundFrames(goal)
    : kind === "reach" ? [goal.from ?? 0, goal.by ?? frames] : null;
  const marks = { window: window && [Math.min(window[0], frames), Math.min(window[1], frames)], missed: [], met: null };
  if (!run) return marks;
  const x = f => run.x(f, object), y = f => run.y(f, object);
  const to = run.reached;
  if (kind === "onGround") {
    const flags = groundFlags(run, object, doc.level.objects[object].box, doc.scenery);
    marks.missed = spansWhere(marks.window[0], Math.min(marks.window[1], to), f => !flags[f]);
  } else if (kind === "reach") {
    const [from, by] = marks.window;
    for (let f = from; f <= Math.min(by, to) && marks.met === null; ++f) if (inRegion(goal.reach, x(f), y(f))) marks.met = f;
    if (marks.met === null && to >= by) marks.missed = [[by, by]];
  } else if (kind === "keepMoving") {
    marks.missed = stillTooLong(run, object, goal.keepMoving);
  } else {
    const map = { x: 0, y: 0, width: doc.scenery.width, height: doc.scenery.height };
    marks.missed = spansWhere(0, to, f => !inRegion(map, x(f), y(f)));
  }
  return marks;
}

// The run shown, when it is of the document as it is and has the selected object in it: what the marks judge.
export function judgedRun(state) {
  const run = state.engine.run;
  return run && run.level && run.reached >= 0 && run.version === state.doc.version && state.session.selected < run.count ? run : null;
}

// The selected object's goals about frames, its own (as a drag on the timeline leaves them) then its group's:
// [{ title, kind, goal, g (into its own goals; null: the group's), window, missed, met }].
export function frameGoalMarks(state) {
  const { doc, session } = state;
  const index = session.selected;
  const object = doc.level.objects[index];
  if (!object) return [];
  const judged = judgedRun(state);
  const group = object.group !== undefined ? doc.level.groups?.[object.group] : undefined;
  const drag = session.tuning.frameDrag?.object === index ? session.tuning.frameDrag : null;
  const owned = [
    ...goalsOf(object).map((goal, g) => ({ goal: drag?.goal === g ? drag.changed : goal, g, title: goalTitle(goalKind(goal), g) })),
    ...goalsOf(group).map((goal, g) => ({ goal, g: null, title: `${goalTitle(goalKind(goal), g)} of the group ${object.group}` })),
  ];
  return owned.filter(({ goal }) => FRAME_KINDS.includes(goalKind(goal))).map(({ goal, g, title }) => {
    const kind = goalKind(goal);
    return { title, kind, goal, g, ...marksOf(goal, kind, doc.level.frames, judged, index, doc) };
  });
}
