// For the browser tests only (see ../test_interface.js): what a search found and the ghosts drawn for it.
//   tuning.settled(): no search running, every ghost run stopped, the page settled; tuning.search() -> { status,
//   reason, error, stale, tried, workers, triesPerSecond, seconds, maxSeconds (its time bound), proposals:
//   [{ params, changed, proof, margin, clearance }], sometimes, closest };
//   tuning.ghostTracks() -> [{ colour, closest, track: [{x, y}], members: [{ object, track }] }] of each ghost: the
//   track of the searched object (its first member for a group's), and of every object it sets;
//   tuning.colours() -> { ghosts, variants }.
import { VARIANT_COLOURS } from "../palette.js";
import { PROPOSAL_COLOURS } from "./colours.js";
import { triedSoFar, triesPerSecond } from "./search.js";

const nextFrame = () => new Promise(resolve => requestAnimationFrame(() => resolve()));

export function installTuningTestInterface(app, settledPage) {
  const { state } = app;
  const ghostsStopped = () => state.engine.tuning.ghosts.every(ghost => ghost.error || (ghost.run.level && ghost.run.stopped));
  const settled = async () => {
    for (;;) {
      await settledPage();
      if (!app.tuning.running() && ghostsStopped()) break;
      await nextFrame();
    }
  };
  window.playgroundTest.tuning = {
    settled,
    search: () => {
      const search = state.engine.tuning.search;
      if (!search) return null;
      const report = search.report;
      return {
        status: search.status, reason: search.reason, error: search.error, stale: search.stale, tried: triedSoFar(search),
        group: search.group, members: search.members, workers: search.workers, triesPerSecond: triesPerSecond(search),
        seconds: search.finishedAt === null ? null : (search.finishedAt - search.startedAt) / 1000,
        maxSeconds: Number.isFinite(search.deadline) ? (search.deadline - search.startedAt) / 1000 : null,
        proposals: report?.proposals ?? null, sometimes: report?.sometimes ?? null, closest: report?.closest ?? null,
        reportTried: report?.tried ?? null,
      };
    },
    colours: () => ({ ghosts: PROPOSAL_COLOURS, variants: VARIANT_COLOURS }),
    ghostTracks: async () => {
      await settled();
      const trackOf = (run, object) => Array.from({ length: run.reached + 1 }, (_, f) => ({ x: run.x(f, object), y: run.y(f, object) }));
      return state.engine.tuning.ghosts.map(ghost => ({
        colour: ghost.colour, closest: ghost.closest, track: trackOf(ghost.run, ghost.objects[0]),
        members: ghost.objects.map(object => ({ object, track: trackOf(ghost.run, object) })),
      }));
    },
  };
}
