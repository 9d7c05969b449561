// Playing: the frame advances with the display's clock at the chosen speed, never past what the run has computed
// (it waits there until more comes), and stops at the level's end.
import { FRAMES_PER_SECOND } from "./movement_facts.js";

export function setUpPlayback(store) {
  let running = false, last = 0, carried = 0;
  const tick = now => {
    const { session, doc, engine } = store.state;
    if (!session.playing) { running = false; return; }
    carried += Math.max(0, Math.min(250, now - last)) * session.speed * FRAMES_PER_SECOND / 1000;
    last = now;
    const steps = Math.floor(carried);
    carried -= steps;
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
