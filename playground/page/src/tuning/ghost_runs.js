// The proposals of the latest search (or, when none met the goals, its closest try), each played in a run of its
// own in the engine's worker: the document as it is, with the proposal's params for the searched object, so that
// its ghost trail is drawn beside the object's own. Runs are made again when the document changes.
import { proposalColour } from "./colours.js";

// Below the level's own run (0) and compare variants (1).
const GHOST_PRIORITY = 2;

// The settings a finished search shows for the selected object, while it is still the object searched (even if
// the level changed since): [{ params, changed, closest }].
export function shownSettings(state) {
  const search = state.engine.tuning.search;
  if (!search || !search.report || !["done", "stopped"].includes(search.status)) return [];
  const object = state.doc.level.objects[search.object];
  if (search.object !== state.session.selected || object?.plugin !== search.plugin) return [];
  const { proposals, closest } = search.report;
  if (proposals.length) return proposals.map(proposal => ({ ...proposal, closest: false }));
  return closest ? [{ params: closest.params, changed: closest.changed, closest: true }] : [];
}

export class GhostRuns {
  constructor(app) {
    this.app = app;
    this.key = null;
  }

  update() {
    const { state, engine, simulation, store } = this.app;
    const tuning = state.engine.tuning;
    const shown = shownSettings(state);
    const object = tuning.search?.object;
    const key = shown.length ? JSON.stringify([state.doc.version, object, shown.map(entry => entry.params)]) : null;
    if (key === this.key) return;
    this.key = key;
    for (const ghost of tuning.ghosts) engine.close(ghost.run.runId);
    tuning.ghosts = shown.map((entry, k) => {
      const ghost = { run: null, object, params: entry.params, colour: proposalColour(k), number: k + 1, closest: entry.closest, error: null };
      ghost.run = simulation.openRun({ object, params: entry.params }, GHOST_PRIORITY, (run, answer) => {
        if (answer.error !== undefined) ghost.error = answer.error;
        else run.opened(answer.result.level);
        store.scheduleRender();
      });
      return ghost;
    });
  }
}
