// Under the frame slider, beside the inside-solid marks: a lane for each of the selected object's goals about
// frames, its window drawn in the goal's colour, the frames the shown run misses it at over it, a reach's arrival
// as a tick; every mark's title says what it is, a click on it shows its first frame, and the ends of an own goal's
// frames are dragged to change them (input/timeline_goals.js).
import { goalWords } from "../tuning/goals.js";
import { frameGoalMarks, judgedRun } from "../tuning/goal_frames.js";
import { GOAL_COLOURS } from "../tuning/colours.js";
import { element, rebuildIf } from "./dom.js";

// A lane shows this many misses at most; its title counts the others.
const SPANS_SHOWN = 200;

// The marks last worked out, for which run, document and object, and how many times they were.
let computedKey = null, computedDoc = null, computed = [], computations = 0;

const framesText = ([first, last]) => (first === last ? `frame ${first}` : `frames ${first} to ${last}`);

function askWords(shown) {
  if (shown.kind === "reach") {
    const [from, by] = shown.window;
    return `in its region at some frame from ${from} to ${by}`;
  }
  if (shown.kind === "onGround") return `on the ground ${goalWords(shown.goal)}`;
  return goalWords(shown.goal);
}

function missWords(shown, span) {
  switch (shown.kind) {
    case "onGround": return `missed: off the ground at ${framesText(span)}`;
    case "reach": return `missed: not in its region by frame ${span[1]}`;
    case "keepMoving": return `missed: still at one place from frame ${span[0]} to ${span[1]} (${span[1] - span[0]} frames, more than ${shown.goal.keepMoving})`;
    default: return `missed: its hot spot off the map at ${framesText(span)}`;
  }
}

// The run's verdict so far, in words.
function verdict(shown, run) {
  if (!run) return "";
  if (shown.missed.length) return `; missed at ${shown.missed.length === 1 ? framesText(shown.missed[0]) : `${shown.missed.length} stretches`}`;
  if (shown.met !== null) return `; met at frame ${shown.met}`;
  const decided = shown.kind === "onGround" || shown.kind === "reach" ? shown.window[1] : run.frames;
  if (run.reached >= decided) return "; met";
  return shown.kind === "reach" ? `; not there by frame ${run.reached} yet` : `; met up to frame ${run.reached}`;
}

// kind: "window" (of a goal of kind `of`), "missed" or "met".
function mark(kind, of, [first, last], frames, words) {
  const title = `${words} (click: frame ${first})`;
  const left = first / frames * 100, width = kind === "met" ? "3px" : `calc(${(last - first) / frames * 100}% + 2px)`;
  const colour = GOAL_COLOURS.frames[kind === "window" ? of : kind];
  return element("span", { className: `goal-mark goal-mark-${kind}`, title,
                           dataset: { mark: kind, first: String(first), last: String(last) },
                           style: `left: ${left}%; width: ${width}; background: ${colour}` });
}

function lane(shown, frames, judged) {
  const words = `${shown.title}: ${askWords(shown)}`;
  const marks = [];
  if (shown.window) {
    const window = mark("window", shown.kind, shown.window, frames, words);
    // A goal of the object's own: its ends dragged to change its frames (input/timeline_goals.js).
    if (shown.g !== null) {
      window.dataset.goal = String(shown.g);
      const [first, last] = shown.window;
      window.append(element("span", { className: "goal-end goal-end-first", title: `${shown.title}: drag to change its first frame, ${first}`, dataset: { end: "first" } }),
                    element("span", { className: "goal-end goal-end-last", title: `${shown.title}: drag to change its last frame, ${last}`, dataset: { end: "last" } }));
    }
    marks.push(window);
  }
  for (const span of shown.missed.slice(0, SPANS_SHOWN)) marks.push(mark("missed", shown.kind, span, frames, `${shown.title}: ${missWords(shown, span)}`));
  if (shown.met !== null) marks.push(mark("met", shown.kind, [shown.met, shown.met], frames, `${shown.title}: in its region at frame ${shown.met}`));
  const more = shown.missed.length > SPANS_SHOWN ? ` (${shown.missed.length - SPANS_SHOWN} more misses not marked)` : "";
  return element("div", { className: `goal-lane goal-lane-${shown.kind}`, title: `${words}${verdict(shown, judged)}${more}`,
                          dataset: { kind: shown.kind } }, ...marks);
}

export function renderGoalMarks(state) {
  const container = document.getElementById("goal-marks");
  const run = state.engine.run;
  const { doc, session } = state;
  const key = `${run?.runId}:${run?.version}:${run?.reached}:${doc.version}:${session.selected}:${JSON.stringify(session.tuning.frameDrag)}`;
  if (key !== computedKey || doc !== computedDoc) {
    computedKey = key; computedDoc = doc; computed = frameGoalMarks(state); ++computations;
  }
  const judged = judgedRun(state);
  const frames = Math.max(1, doc.level.frames);
  // Lanes built anew only when the marks are, not compared mark by mark every frame drawn.
  rebuildIf(container, `${computations}:${frames}`, () => computed.map(shown => lane(shown, frames, judged)));
  container.hidden = computed.length === 0;
}
