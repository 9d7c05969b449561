// The proposals of the latest search (or, when none met the goals, its closest try), each played in a run of its
// own in the engine's worker: the document as it is, with the proposal's params for the searched object, so that
// its ghost trail is drawn beside the object's own. Runs are made again when the document changes.
import { proposalColour } from "./colours.js";

// Below the level's own run (0) and compare variants (1).
const GHOST_PRIORITY = 2;

// Whether the selected object is one the search tuned (the object, or a member of the group searched).
export function searchedSelected(state, search) {
  const object = state.doc.level.objects[state.session.selected];
  return search.members.includes(state.session.selected) && object?.plugin === search.plugin;
}

// The settings a finished search shows while the selected object is one it tuned (even if the level changed
// since): [{ params, changed, closest, members: [{ object, params }] (every object it sets) }].
export function shownSettings(state) {
  const search = state.engine.tuning.search;
  if (!search || !search.report || !["done", "stopped"].includes(search.status) || !searchedSelected(state, search)) return [];
  const { proposals, closest } = search.report;
  if (proposals.length) return proposals.map(proposal => ({ ...proposal, closest: false, members: membersOf(state, search, proposal) }));
  return closest ? [{ params: closest.params, changed: closest.changed, closest: true, members: membersOf(state, search, closest) }] : [];
}

// What an entry of the report sets: a group's every member (its own params with the entry's changes, where the
// report does not list them), else the searched object.
export function membersOf(state, search, entry) {
  if (entry.members) return entry.members.map(({ object, params }) => ({ object, params }));
  if (search.group === null) return [{ object: search.object, params: entry.params }];
  return search.members.map(object => ({ object, params: { ...(state.doc.level.objects[object]?.params ?? {}), ...entry.changed } }));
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
    const key = shown.length ? JSON.stringify([state.doc.version, shown.map(entry => entry.members)]) : null;
    if (key === this.key) return;
    this.key = key;
    for (const ghost of tuning.ghosts) engine.close(ghost.run.runId);
    tuning.ghosts = shown.map((entry, k) => {
      const objects = entry.members.map(member => member.object);
      const ghost = { run: null, objects, colour: proposalColour(k), number: k + 1, closest: entry.closest, error: null };
      const variant = objects.length === 1 ? { object: objects[0], params: entry.members[0].params } : { members: entry.members };
      ghost.run = simulation.openRun(variant, GHOST_PRIORITY, (run, answer) => {
        if (answer.error !== undefined) ghost.error = answer.error;
        else run.opened(answer.result.level);
        store.scheduleRender();
      });
      return ghost;
    });
  }
}
