// Tuning by goal on the page: what the tuning panel and the map's goal regions ask for. "Find settings" searches
// the document as it is for the selected object, on the search workers; an edit of the level while a search runs
// stops it (its answer would be for a level that is gone), and a finished search's proposals are marked stale
// once the level differs from the one searched in anything but the object's own params, which applying a
// proposal changes. Applying one is one operation, undone as one; a jump target's answer (jump_targets.js) stays
// with the object it was asked for, as a search's does.
import { mapIndex } from "../../common/operations.js";
import { propertyEditsDone, showMessage } from "../actions.js";
import { limits } from "../movement_facts.js";
import { sequence, setValue } from "../operations.js";
import { paramsKey } from "../state.js";
import { GhostRuns, membersOf, searchedSelected, shownSettings } from "./ghost_runs.js";
import { goalsOf } from "./goals.js";
import { settingsName } from "./naming.js";
import { newSearch, runSearch } from "./search.js";
import { WorkerPool } from "./worker_pool.js";

export class Tuning {
  constructor(app) {
    this.app = app;
    const text = id => document.getElementById(id).textContent;
    this.pool = new WorkerPool(text("engine-source") + "\n" + text("worker-source"));
    this.ghosts = new GhostRuns(app);
    this.sceneryGeneration = 0;
    const { store } = app;
    store.onDocument(changes => this.documentChanged(changes));
    store.onSession(() => this.ghosts.update());
    document.getElementById("map").addEventListener("pointerleave", () => {
      if (store.state.session.tuning.hover) store.update(s => { s.tuning.hover = null; });
    });
    document.addEventListener("keydown", event => {
      if (event.key === "Escape" && store.state.session.tuning.drawing) store.update(s => { s.tuning.drawing = null; s.tuning.goalDrag = null; });
    });
  }

  // What the level is, for the searched objects, apart from their params.
  basisOf(members) {
    const { objects, ...rest } = this.app.state.doc.level;
    return JSON.stringify([this.sceneryGeneration, rest, objects.map((object, i) => (members.includes(i) ? { ...object, params: null } : object))]);
  }

  // Whether the search's answer is for a level other than the document.
  isStale(search) {
    const count = this.app.state.doc.level.objects.length;
    return search.members.some(i => i < 0 || i >= count) || this.basisOf(search.members) !== search.basis;
  }

  // What "Find settings" would search for the selected object: its group's name (searched as one) or null, and
  // the objects it tunes.
  target() {
    const { doc, session } = this.app.state;
    const index = session.selected;
    const group = doc.level.objects[index].group;
    if (group === undefined || !session.tuning.wholeGroup) return { group: null, members: [index] };
    return { group, members: doc.level.objects.flatMap((object, i) => (object.group === group ? [i] : [])) };
  }

  running() {
    const search = this.app.state.engine.tuning.search;
    return Boolean(search && (search.status === "starting" || search.status === "searching"));
  }

  documentChanged(changes) {
    if (changes.scenery.length || changes.sceneryReplaced) this.sceneryGeneration += 1;
    const tuning = this.app.state.engine.tuning;
    // Answers stay with the object they were asked for, wherever it stands now.
    if (tuning.jump) tuning.jump.object = mapIndex(changes.op, tuning.jump.object);
    if (tuning.jump?.object === null) tuning.jump = null;
    const search = tuning.search;
    if (!search) return;
    search.object = mapIndex(changes.op, search.object) ?? -1;
    search.members = search.members.map(i => mapIndex(changes.op, i) ?? -1);
    if (this.running()) this.stop("the level changed while it ran");
    search.object = mapIndex(changes.op, search.object) ?? -1;
    // A search for an object that is gone (deleted, or another level opened) has nothing left to show.
    if (search.object < 0) tuning.search = null;
    else search.stale = this.isStale(search);
  }

  // Why the selected object cannot be searched now, or null.
  whyNot() {
    const { state } = this.app;
    const object = state.doc.level.objects[state.session.selected];
    if (this.running()) return "a search is running";
    // A group's goals are every member's.
    const groupGoals = state.doc.level.groups?.[object.group]?.goals ?? [];
    if (!goalsOf(object).length && !groupGoals.length) return `${object.name} has no goals yet: draw one on the map with the buttons above`;
    return null;
  }

  async find() {
    const { state, store } = this.app;
    const problem = this.whyNot();
    if (problem) { showMessage(store, `Find settings: ${problem}.`, true); return; }
    const index = state.session.selected;
    const placeholder = newSearch(index, state.doc.level.objects[index], null, 0);
    state.engine.tuning.search = placeholder;
    store.scheduleRender();
    await propertyEditsDone();
    if (placeholder.stopRequested) {
      placeholder.status = "stopped";
      store.scheduleRender();
      return;
    }
    const workers = this.pool.take();
    const { group, members } = this.target();
    const search = newSearch(index, { name: placeholder.objectName, plugin: placeholder.plugin }, this.basisOf(members), workers.length, group, members);
    state.engine.tuning.search = search;
    const options = {};
    for (const key of ["maxTries", "maxSeconds"]) if (state.session.tuning[key] !== null) options[key] = state.session.tuning[key];
    const target = group === null ? index : group;
    // Each worker's copy of the document as it is now comes from the engine's worker, which holds it, down a channel
    // of its own, so that the page copies no scenery; a later edit stops the search.
    const channels = workers.map(() => new MessageChannel());
    this.app.engine.shareDocument(state.doc.version, channels.map(channel => channel.port1));
    await runSearch(search, workers, { ports: channels.map(channel => channel.port2), object: target, options }, () => store.scheduleRender());
    this.pool.idle();
    search.stale = this.isStale(search);
    this.ghosts.update();
    store.scheduleRender();
  }

  stop(reason = "stopped") {
    const search = this.app.state.engine.tuning.search;
    if (!search || !this.running()) return;
    search.stopRequested = true;
    search.reason = reason;
    this.app.store.scheduleRender();
  }

  // The grid rows the names of a search's settings are read from: the searched object's, as they are.
  rowsOf(index) {
    const { state } = this.app;
    const object = state.doc.level.objects[index];
    const grid = object && state.engine.grids.get(paramsKey(object.plugin, object.params));
    return grid?.rows ?? [];
  }

  // Proposal (or closest try) k of the finished search, written into the params of every object it sets, as one
  // edit.
  apply(k) {
    const entry = shownSettings(this.app.state)[k];
    if (entry) this.write(entry, "");
  }

  // Setting k of the finished search's "holds only sometimes" list, written in as apply() writes a proposal.
  applySometimes(k) {
    const { state } = this.app;
    const search = state.engine.tuning.search;
    const entry = search?.report?.sometimes?.[k];
    if (entry && ["done", "stopped"].includes(search.status) && searchedSelected(state, search)) this.write(entry, " (holding only sometimes)");
  }

  write(entry, how) {
    const { state, store } = this.app;
    const search = state.engine.tuning.search;
    if (search.stale) return;
    const name = settingsName(entry.changed, this.rowsOf(search.object), state.engine.description.directions);
    const label = `settings "${name}"${how} for ${search.objectName}`;
    const edits = membersOf(state, search, entry).map(({ object, params }) => setValue(["objects", object, "params"], params, label));
    store.dispatch(edits.length === 1 ? edits[0] : sequence(edits, label));
  }

  setWholeGroup(whole) {
    this.app.store.update(s => { s.tuning.wholeGroup = whole; });
  }

  // The allowance typed in the panel; an empty field goes back to the engine's default.
  setMaxTries(value) {
    this.setBound("maxTries", value);
  }

  // The time bound typed in the panel, in seconds; an empty field goes back to the engine's default.
  setMaxSeconds(value) {
    this.setBound("maxSeconds", value);
  }

  setBound(key, value) {
    const most = limits(this.app.state)[key];
    this.app.store.update(s => { s.tuning[key] = value === null ? null : Math.max(1, Math.min(most, Math.trunc(value))); });
  }
}
