// Playing: the frame advances with the display's clock at the chosen speed times the level's own frame rate (a
// level at timer coefficient 0.5 plays 120 frames a second at 1x), never past what the run has computed (it waits
// there until more comes), and stops at the level's end. Frames that take no time (a coefficient of 0) go as far
// as the run has come.
import { frameSeconds } from "./frame_time.js";

export function setUpPlayback(store) {
  let running = false, last = 0, carried = 0;
  const tick = now => {
    const { session, doc, engine } = store.state;
    if (!session.playing) { running = false; return; }
    const seconds = frameSeconds(store.state);
    const elapsed = Math.max(0, Math.min(250, now - last)) / 1000 * session.speed;
    last = now;
    carried += seconds > 0 ? elapsed / seconds : elapsed > 0 ? Infinity : 0;
    const steps = Number.isFinite(carried) ? Math.floor(carried) : doc.level.frames;
    carried = Number.isFinite(carried) ? carried - steps : 0;
    const available = engine.run ? engine.run.reached : 0;
    if (steps) {
      store.update(s => {
        s.frame = Math.min(s.frame + steps, Math.max(s.frame, available), doc.level.frames);
        if (s.frame >= doc.level.frames) s.playing = false;
      });
    }
    requestAnimationFrame(tick);
  };
  store.onSession(() => {
    if (!store.state.session.playing || running) return;
    running = true;
    last = performance.now();
    carried = 0;
    requestAnimationFrame(tick);
  });
}
