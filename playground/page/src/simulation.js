// What the engine computes for the state, kept in step with it: the worker's copy of the scenery, a run of every
// document version (the newest supersedes the one still computing), the selected object's report at the frame
// shown, the property grids of the parameters on screen, the selected object's figures in the level and at other
// timer coefficients, and the compare variants' runs.
//
// A new run replaces the one on the map once it has reached the frame being looked at and its report there has
// come (so the picture changes in one step), or once it has stopped; the rest of it fills in behind.
import { createDocument, paramsKey, selectedObject } from "./state.js";
import { figuresKey, selectedFigures } from "./figures/figures.js";
import { levelAt, timingColumns, timingKey } from "./figures/timing.js";
import { RunFrames } from "./run_frames.js";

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

  // A level file's text (or its bytes) as a document: { doc, run } or { error }. The engine's loader reads it
  // first, with its limits and in its words, exactly as the command line would; only what it took is parsed for
  // the document. fileName: the file it came from, if any.
  async openText(text, files = {}, fileName = null) {
    const run = new RunFrames(this.nextRunId++, null);
    const opened = await this.engine.open(run.runId, { text, files }, 0, message => this.received(run, message));
    if (opened.error) { this.engine.close(run.runId); return { error: opened.error }; }
    run.opened(opened.result.level);
    const parsed = await this.engine.parse(text);
    if (parsed.error) { this.engine.close(run.runId); return { error: parsed.error }; }
    const { width, height } = opened.result.level;
    return { doc: createDocument(parsed.result.level, { width, height, solid: opened.result.scenery }, files, fileName), run };
  }

  // The run openText made becomes the next document version's, instead of a new one.
  adopt(run) {
    this.adoptable = run;
  }

  documentChanged(changes) {
    const { doc } = this.state;
    if (changes.sceneryReplaced) {
      this.engine.replaceScenery(doc.scenery.width, doc.scenery.height, doc.scenery.solid);
    } else {
      for (const rect of changes.scenery) {
        const bytes = new Uint8Array(rect.width * rect.height);
        for (let row = 0; row < rect.height; ++row) {
          const at = (rect.y + row) * doc.scenery.width + rect.x;
          bytes.set(doc.scenery.solid.subarray(at, at + rect.width), row * rect.width);
        }
        this.engine.patchScenery(rect.x, rect.y, rect.width, rect.height, bytes);
      }
    }
    if (!this.runQueued) {
      this.runQueued = true;
      queueMicrotask(() => { this.runQueued = false; this.startRun(); });
    }
  }

  documentSource(level) {
    const { doc, session } = this.state;
    return { level, files: doc.files, sceneryFromBytes: doc.sceneryFromBytes, cell: session.cell };
  }

  startRun() {
    const { doc } = this.state;
    const engine = this.state.engine;
    if (engine.pending) this.engine.close(engine.pending.runId);
    let run = this.adoptable;
    this.adoptable = null;
    if (run) {
      run.version = doc.version;
    } else {
      run = new RunFrames(this.nextRunId++, doc.version);
      this.engine.open(run.runId, this.documentSource(doc.level), 0, message => this.received(run, message)).then(answer => {
        if (answer.error !== undefined) this.refused(run, answer.error);
        else if (this.state.engine.pending === run) { run.opened(answer.result.level); this.sessionChanged(); }
      });
    }
    engine.pending = run;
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
    }
    this.updateParts();
    this.store.scheduleRender();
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
    this.updateProgress();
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

  // The property grid (and its jump, for a movement that jumps) of the selected object and of every variant on screen.
  askForParameters() {
    const object = selectedObject(this.state);
    if (!object) return;
    this.askFor(object.plugin, object.params);
    const compare = this.state.session.compare;
    if (compare) {
      const compared = this.state.doc.level.objects[compare.object];
      // The compared object's own grid too: a variant is named by how it differs from it.
      this.askFor(compared.plugin, compared.params);
      for (const variant of compare.variants) this.askFor(compared.plugin, variant.params);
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
  askForFigures() {
    const key = figuresKey(this.state);
    const figures = this.state.engine.objectFigures;
    if (!key || figures.answers.has(key) || this.requested.has(key)) return;
    this.requested.add(key);
    const object = this.state.session.selected;
    this.engine.call("objectFigures", this.documentSource(this.state.doc.level), object).then(answer => {
      this.requested.delete(key);
      keep(figures.answers, key, answer.error !== undefined ? { error: answer.error } : answer.result);
      figures.latest.set(object, key);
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
    const source = this.documentSource(levelAt(doc.level, column.timerCoef));
    this.engine.call("objectFigures", source, session.selected, { shows: false }).then(answer => {
      this.timingAsked = null;
      keep(engine.timing, key, answer.error !== undefined ? { error: answer.error } : answer.result);
      this.store.scheduleRender();
      this.askForTiming();
    });
  }

  // One run a variant of the compared object: the level as it is, with the variant's params for that object.
  runVariants() {
    const { doc, session } = this.state;
    const engine = this.state.engine;
    const compare = session.compare;
    const key = compare ? JSON.stringify([doc.version, compare.object, compare.variants.map(variant => variant.params)]) : null;
    if (key === this.variantsKey) return;
    this.variantsKey = key;
    for (const variant of engine.variants) this.engine.close(variant.run.runId);
    engine.variants = [];
    if (!compare) return;
    compare.variants.forEach((variant, k) => {
      const level = structuredClone(doc.level);
      level.objects[compare.object].params = variant.params;
      const run = new RunFrames(this.nextRunId++, doc.version);
      const entry = { run, part: null, checked: 0, error: null, object: compare.object };
      engine.variants[k] = entry;
      this.engine.open(run.runId, this.documentSource(level), 1, message => this.received(run, message)).then(answer => {
        if (answer.error !== undefined) entry.error = answer.error;
        else run.opened(answer.result.level);
        this.store.scheduleRender();
      });
    });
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
