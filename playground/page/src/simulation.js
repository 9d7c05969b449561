// What the engine computes for the state, kept in step with it: the worker's copy of the document, a run of every
// document version (the newest supersedes the one still computing), the selected object's report at the frame
// shown, the property grids of the parameters on screen, the selected object's figures in the level and at other
// timer coefficients, the compare variants' runs and their figures beside their object's.
//
// A new run replaces the one on the map once it has reached the frame being looked at and its report there has
// come (so the picture changes in one step), or once it has stopped; the rest of it fills in behind.
import { mapIndex } from "../common/operations.js";
import { createDocument, paramsKey, selectedIndices, selectedObject } from "./state.js";
import { compareMeasurements } from "./compare/variant_figures.js";
import { compared } from "./compare/variants.js";
import { figuresKey, selectedFigures } from "./figures/figures.js";
import { timingColumns, timingKey } from "./figures/timing.js";
import { RunFrames } from "./run_frames.js";
import { tellInsideSolid } from "./inside_solid.js";

// Work that takes longer than this shows its progress and can be cancelled.
const PROGRESS_AFTER_MS = 500;
// Grids and figures kept for params seen before (undo, variants), the oldest forgotten first.
const KEPT_ANSWERS = 256;

function keep(map, key, value) {
  map.delete(key);
  map.set(key, value);
  if (map.size > KEPT_ANSWERS) map.delete(map.keys().next().value);
}

export class Simulation {
  constructor(store, engine) {
    this.store = store;
    this.engine = engine;
    this.state = store.state;
    this.nextRunId = 1;
    this.runQueued = false;
    this.loads = 0;
    this.adoptable = null;
    this.asked = null;
    this.timingAsked = null;
    this.variantsKey = null;
    this.requested = new Set();
    this.onFault = () => {};
    this.progressTimer = 0;
    this.progressAfterMs = PROGRESS_AFTER_MS;
    store.onDocument(changes => this.documentChanged(changes));
    store.onSession(() => this.sessionChanged());
  }

  // A level file's text (or its bytes) as a document: { doc, loadId } or { error }. The engine's loader reads it in
  // the worker, with its limits and in its words, exactly as the command line would, and the page gets the parts
  // of the document (the level's JSON without its scenery's pixels, and the pixels): nothing of it is parsed here.
  // fileName: the file it came from, if any.
  async load(text, files = {}, fileName = null) {
    const loadId = ++this.loads;
    const answer = await this.engine.load(loadId, text, files);
    if (answer.error !== undefined) return { error: answer.error };
    const { level, scenery, sceneryCell } = answer.result;
    return { doc: createDocument(level, scenery, { files, fileName, sceneryCell }), loadId };
  }

  // The next document the page takes is the level load `loadId` read, which the worker then keeps as it is.
  adopt(loadId) {
    this.adoptable = loadId;
  }

  // Every operation goes to the worker as it was applied, and a run of the new version is asked for once the
  // task's edits are all in. An edit that leaves the level the engine plays as it was (the compare's variants) needs
  // none: the run shown, when it is of the version before, stands for the new one.
  documentChanged(changes) {
    const { op } = changes;
    const { engine } = this.state;
    this.engine.edit(op, this.state.doc.version, op.kind === "document" ? this.adoptable ?? undefined : undefined);
    if (op.kind === "document") this.adoptable = null;
    // The last figures of each object follow it to where it stands.
    const figures = engine.objectFigures;
    figures.latest = new Map([...figures.latest].map(([index, key]) => [mapIndex(op, index), key]).filter(([index]) => index !== null));
    if (!changes.level && !this.runQueued && !engine.pending && engine.run?.version === this.state.doc.version - 1) {
      engine.run.version = this.state.doc.version;
      return;
    }
    if (!this.runQueued) {
      this.runQueued = true;
      queueMicrotask(() => { this.runQueued = false; this.startRun(); });
    }
  }

  // A run of the document as it is, streamed into a RunFrames; variant { object, params }: that object's params
  // replaced.
  openRun(variant, priority, onOpened = () => {}) {
    const run = new RunFrames(this.nextRunId++, this.state.doc.version);
    const opened = this.engine.open(run.runId, run.version, variant, priority, this.state.session.frame, message => this.received(run, message));
    opened.then(answer => onOpened(run, answer));
    return run;
  }

  startRun() {
    const engine = this.state.engine;
    if (engine.pending) this.engine.close(engine.pending.runId);
    engine.pending = this.openRun(null, 0, (run, answer) => {
      if (answer.error !== undefined) this.refused(run, answer.error);
      else if (this.state.engine.pending === run) { run.opened(answer.result.level); this.sessionChanged(); }
    });
    engine.progress = null;
    this.sessionChanged();
  }

  refused(run, error) {
    this.engine.close(run.runId);
    if (this.state.engine.pending !== run) return;
    this.state.engine.pending = null;
    const undone = this.store.refuse(run.version);
    this.onFault(error, undone);
  }

  received(run, message) {
    run.receive(message);
    const engine = this.state.engine;
    if (run === engine.pending || run === engine.run) {
      if (message.type === "failed") this.onFault(`The run broke off at frame ${Math.max(0, run.reached)}: ${message.error}`, false);
      this.promoteIfReady();
      this.updateProgress();
      if (message.type === "frames") tellInsideSolid(this.store, run);
    }
    this.updateParts();
    // A run still waiting to replace the one on the map changes nothing drawn but its progress: the page draws
    // again when it takes the map's place.
    if (run !== engine.pending || engine.progress) this.store.scheduleRender();
  }

  // The pending run takes the map's place once the frame on screen and its report have come, or once it stopped.
  promoteIfReady() {
    const engine = this.state.engine;
    const run = engine.pending;
    if (!run || !run.level) return;
    const { session } = this.state;
    const frame = Math.min(session.frame, run.frames);
    const inspected = engine.inspected;
    const reportCame = inspected && inspected.runId === run.runId && inspected.frame === frame && inspected.object === session.selected;
    if (!(run.reached >= frame && reportCame) && !run.stopped) return;
    if (engine.run) this.engine.close(engine.run.runId);
    engine.run = run;
    engine.pending = null;
    tellInsideSolid(this.store, run);
    this.updateProgress();
    this.askForFigures();
    this.askForCompareFigures();
    if (run.stopped && !run.done && session.frame > run.reached) this.store.update(s => { s.frame = run.reached; });
    else this.store.scheduleRender();
  }

  // The run the engine is working on for the document, if any: the pending one, else the shown one filling in.
  busyRun() {
    const { pending, run } = this.state.engine;
    if (pending) return pending;
    return run && !run.stopped ? run : null;
  }

  updateProgress() {
    const busy = this.busyRun();
    const engine = this.state.engine;
    clearTimeout(this.progressTimer);
    if (!busy) { engine.progress = null; return; }
    const elapsed = performance.now() - busy.startedAt;
    if (elapsed >= this.progressAfterMs) {
      engine.progress = { runId: busy.runId, reached: Math.max(0, busy.reached), frames: busy.frames, replacing: busy === engine.pending };
    } else {
      this.progressTimer = setTimeout(() => { this.updateProgress(); this.store.scheduleRender(); }, this.progressAfterMs - elapsed);
    }
  }

  // Stops the work under way where it is; the run so far is kept and goes on when a later frame is asked for.
  cancel() {
    const busy = this.busyRun();
    if (!busy) return;
    this.engine.setTarget(busy.runId, Math.max(0, busy.reached));
  }

  sessionChanged() {
    if (!this.state.doc) return;
    this.resumeIfNeeded();
    this.askForReport();
    this.askForParameters();
    this.askForFigures();
    this.askForTiming();
    this.runVariants();
    this.askForCompareFigures();
  }

  // A frame asked for beyond where a stopped run got to, or playing on to it, sets it going again.
  resumeIfNeeded() {
    const run = this.state.engine.run;
    const { frame, playing } = this.state.session;
    if (run && run.stopped && !run.done && !run.error && (frame > run.reached || (playing && frame >= run.reached))) {
      run.stopped = false;
      run.startedAt = performance.now();
      this.engine.setTarget(run.runId, run.frames);
    }
  }

  askForReport() {
    const engine = this.state.engine;
    const run = engine.pending?.level ? engine.pending : engine.run;
    if (!run || !run.level) return;
    const { frame: shown, selected } = this.state.session;
    const frame = Math.min(shown, run.frames);
    const key = `${run.runId}:${frame}:${selected}`;
    if (this.asked === key) return;
    if (engine.inspected && `${engine.inspected.runId}:${engine.inspected.frame}:${engine.inspected.object}` === key) return;
    this.asked = key;
    this.engine.inspect(run.runId, frame, selected).then(answer => {
      // Only the answer to the latest question counts: an older one may come after it.
      if (this.asked !== key) return;
      if (answer.superseded) { this.asked = null; return; }
      engine.inspected = { runId: run.runId, frame, object: selected, report: answer.result ?? null, error: answer.error ?? null };
      this.promoteIfReady();
      this.store.scheduleRender();
    });
  }

  // The property grid of every selected object (the grid of several shows where they differ) and of every variant
  // on screen.
  askForParameters() {
    const object = selectedObject(this.state);
    if (!object) return;
    this.askFor(object.plugin, object.params);
    for (const index of selectedIndices(this.state)) {
      const other = this.state.doc.level.objects[index];
      this.askFor(other.plugin, other.params);
    }
    const current = compared(this.state);
    if (current) {
      // The compared object's own grid too: a variant is named by how it differs from it.
      this.askFor(current.object.plugin, current.object.params);
      for (const variant of current.variants) this.askFor(current.object.plugin, variant.params);
    }
  }

  askFor(plugin, params) {
    const key = paramsKey(plugin, params);
    const engine = this.state.engine;
    if (engine.grids.has(key) || this.requested.has(key)) return;
    this.requested.add(key);
    this.engine.call("properties", plugin, params ?? {}).then(answer => {
      keep(engine.grids, key, answer.error !== undefined ? { error: answer.error } : { rows: answer.result });
      this.requested.delete(key);
      this.store.scheduleRender();
    });
  }

  // What the selected object's numbers mean in the level as it is, measured in the worker in scratch copies of it.
  // Asked once the map shows the document as it is, so that measuring them never holds back the run on screen.
  askForFigures() {
    const key = figuresKey(this.state);
    const figures = this.state.engine.objectFigures;
    if (!key || this.state.engine.pending || figures.answers.has(key) || this.requested.has(key)) return;
    this.requested.add(key);
    const object = this.state.session.selected;
    const id = this.state.doc.objectIds[object];
    this.engine.call("objectFigures", object).then(answer => {
      this.requested.delete(key);
      // The level changed before they were measured: the figures of the level as it is are asked for instead.
      if (answer.superseded) return;
      keep(figures.answers, key, answer.error !== undefined ? { error: answer.error } : answer.result);
      // The answer is the object's, wherever it stands now.
      const index = this.state.doc.objectIds.indexOf(id);
      if (index >= 0) figures.latest.set(index, key);
      this.store.scheduleRender();
      this.askForTiming();
    });
  }

  // The selected object's figures at the timing view's other coefficients, once its own have come: one question
  // at a time, each for the object as it is then, so that the worker is never more than one behind an edit.
  askForTiming() {
    if (this.timingAsked || !selectedFigures(this.state)?.current) return;
    const { doc, session, engine } = this.state;
    const column = timingColumns(doc.level).find(({ own, timerCoef }) => !own && !engine.timing.has(timingKey(this.state, timerCoef)));
    if (!column) return;
    const key = timingKey(this.state, column.timerCoef);
    this.timingAsked = key;
    this.engine.call("objectFigures", session.selected, { shows: false, timerCoef: column.timerCoef }).then(answer => {
      this.timingAsked = null;
      // Superseded: the level changed meanwhile, and its own figures come first again.
      if (!answer.superseded) keep(engine.timing, key, answer.error !== undefined ? { error: answer.error } : answer.result);
      this.store.scheduleRender();
      this.askForTiming();
    });
  }

  // One run a variant of the compared object: the level as it is, with the variant's params for that object.
  runVariants() {
    const { doc } = this.state;
    const engine = this.state.engine;
    const current = compared(this.state);
    const key = current ? JSON.stringify([doc.version, current.index, current.variants.map(variant => variant.params)]) : null;
    if (key === this.variantsKey) return;
    this.variantsKey = key;
    for (const variant of engine.variants) this.engine.close(variant.run.runId);
    engine.variants = [];
    if (!current) return;
    current.variants.forEach((variant, k) => {
      const entry = { run: null, part: null, checked: 0, error: null, object: current.index };
      entry.run = this.openRun({ object: current.index, params: variant.params ?? null }, 1, (run, answer) => {
        if (answer.error !== undefined) entry.error = answer.error;
        else run.opened(answer.result.level);
        this.store.scheduleRender();
      });
      engine.variants[k] = entry;
    });
  }

  // The compared object's figures and each variant's, for the table that sets them side by side: asked, as the
  // selected object's are, once the map shows the document as it is.
  askForCompareFigures() {
    const engine = this.state.engine;
    if (engine.pending) return;
    const current = compared(this.state);
    for (const { key, params, own } of compareMeasurements(this.state)) {
      if (engine.compareFigures.has(key) || this.requested.has(key)) continue;
      this.requested.add(key);
      this.engine.call("objectFigures", current.index, own ? { shows: false } : { shows: false, params }).then(answer => {
        this.requested.delete(key);
        if (answer.superseded) return;
        keep(engine.compareFigures, key, answer.error !== undefined ? { error: answer.error } : answer.result);
        this.store.scheduleRender();
      });
    }
  }

  // The first frame where each variant's object leaves the object's own path, as far as both runs have come.
  updateParts() {
    const engine = this.state.engine;
    for (const entry of engine.variants) {
      const base = [engine.run, engine.pending].find(run => run && run.version === entry.run.version);
      if (!base || entry.part !== null || !entry.run.level) continue;
      const i = entry.object;
      const until = Math.min(entry.run.reached, base.reached);
      for (let f = entry.checked; f <= until; ++f) {
        if (entry.run.x(f, i) !== base.x(f, i) || entry.run.y(f, i) !== base.y(f, i)) { entry.part = f; break; }
      }
      entry.checked = Math.max(entry.checked, until + 1);
    }
  }
}
