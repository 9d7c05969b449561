// The goals' marks under the frame slider (panels/goal_marks.js): a click on a mark shows its first frame (on an
// end of a goal's frames, that end's); a drag of an end changes the goal's first or last frame, shown as it goes
// (session.tuning.frameDrag) and one edit of the goal, in every selected object that has it, when let go.
import { goTo } from "../actions.js";
import { goalKind, goalsOf, groundFrames, onGroundAt, sharedGoalEdit } from "../tuning/goals.js";

// The goal with one end of its frames at `frame`, the other kept, the first never after the last.
function withEnd(goal, end, frame, frames) {
  if (goalKind(goal) === "onGround") {
    const [first, last] = groundFrames(goal);
    return end === "first" ? onGroundAt(Math.min(frame, last), last) : onGroundAt(first, Math.max(frame, first));
  }
  const changed = { ...goal };
  if (end === "first") changed.from = Math.min(frame, goal.by ?? frames);
  else changed.by = Math.max(frame, goal.from ?? 0);
  return changed;
}

export function setUpTimelineGoals(store) {
  const strip = document.getElementById("goal-marks");
  let drag = null;
  const frameAt = clientX => {
    const box = strip.getBoundingClientRect();
    const frames = store.state.doc.level.frames;
    return Math.max(0, Math.min(frames, Math.round((clientX - box.left) / Math.max(1, box.width) * frames)));
  };
  strip.addEventListener("pointerdown", event => {
    const mark = event.target.closest("[data-first]");
    if (event.button !== 0 || !mark) return;
    event.preventDefault();
    const end = event.target.dataset.end;
    drag = { mark, end, moved: false, object: store.state.session.selected, goal: end ? Number(mark.dataset.goal) : null };
    strip.setPointerCapture(event.pointerId);
  });
  strip.addEventListener("pointermove", event => {
    if (!drag?.end) return;
    const goal = goalsOf(store.state.doc.level.objects[drag.object])[drag.goal];
    if (!goal) { drag = null; return; }
    drag.moved = true;
    const changed = withEnd(goal, drag.end, frameAt(event.clientX), store.state.doc.level.frames);
    store.update(session => { session.tuning.frameDrag = { object: drag.object, goal: drag.goal, changed }; });
  });
  const finish = cancelled => {
    if (!drag) return;
    const { mark, end, moved, goal } = drag;
    drag = null;
    const dragged = store.state.session.tuning.frameDrag;
    store.update(session => { session.tuning.frameDrag = null; });
    if (cancelled) return;
    if (!moved) {
      store.update(session => { session.playing = false; });
      goTo(store, Number(end === "last" ? mark.dataset.last : mark.dataset.first));
      return;
    }
    // Only onto the goal it started from: the object still selected, the goal still of its kind.
    const current = goalsOf(store.state.doc.level.objects[dragged?.object])[goal];
    const same = dragged && current && store.state.session.selected === dragged.object && goalKind(current) === goalKind(dragged.changed);
    if (same && JSON.stringify(current) !== JSON.stringify(dragged.changed)) {
      store.dispatch(sharedGoalEdit(store.state, goal, () => dragged.changed, "drag the frames of"));
    }
  };
  strip.addEventListener("pointerup", () => finish(false));
  strip.addEventListener("pointercancel", () => finish(true));
}
