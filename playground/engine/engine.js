// The live page's engine: the plug-ins, the simulated host and the playground, compiled to WebAssembly and
// embedded above this wrapper in one file. Defines PlaygroundEngine: under node as the module's export, in the
// browser as a global of the Web Worker the live page makes from this file's text. The interface is described in the page's contract with the engine:
//   const engine = await PlaygroundEngine.create();
//   engine.describe(): the limits, direction names, event actions and every linked movement with its grid;
//   engine.plugins(): describe().movements; engine.properties(plugin, params); engine.setProperty(plugin, params,
//   id, value) -> {params, note} (value null: the row's default); engine.hostSettings(plugin, params, name), the
//   settings as the host's property grid shows them, as text (host_settings.h); engine.open(level, options);
//   engine.jumpFigures(plugin, params); engine.objectFigures(level, object, options), what an object's numbers mean
//   in the level, measured by its movement's own code in scratch copies of it; engine.jumpTargets(level, object,
//   {rise, gap, airtime}, options) -> {targets, proposals: [{params, rise, airtime, gap, off}], exact, measured},
//   the settings of object `object` (its index) that give that jump in the level's conditions, exactly or else the
//   nearest measured, with how far each is off (jump_targets.h); engine.data(level, options);
//   engine.tuner(levelText, object, options) -> {tuner} or {error}, a worker's share of a search for settings
//   that meet the object's goals: tuner.plan, tuner.step(maxTries) -> {tried, layer, layerDone, layersDone, done},
//   tuner.part(), tuner.close(); engine.mergeTuning(levelText, object, options, parts) -> the search's report,
//   with over: true once it is settled; engine.tune(levelText, object, options) -> a promise of the report, the
//   whole search in this engine, in slices, with options.onProgress(progress) after each and options.signal (an
//   AbortSignal) to stop it.
// level: the level's text, or its file's bytes as a Uint8Array.
// options (all optional): files, { "scenery.png": Uint8Array } for the pictures a level names; maxObjects, the
// most objects a level may hold (the level format's 64 unless a benchmark asks for more); for a search maxTries
// (1 to describe().limits.maxTries, default limits.defaultMaxTries: the same allowance gives the same answer), worker
// and workers (this tuner takes candidates worker, worker + workers, ... of each layer); for open, scenery,
// { width, height, solid }, one byte a pixel row by row (nonzero solid), played instead of the level's own (which
// is still read: give a picture-less level, e.g. "scenery": {"art": ["."]}, with a picture decoded by the page).
//   run.paint(x, y, width, height, solid) makes a box of the scenery solid or free in place and replays from 0.
(function (root) {
  'use strict';

  const LEVEL_MAX_OBJECTS = 64;

  function fromAnswer(answer) {
    return answer.error ? { error: answer.error } : JSON.parse(answer.text);
  }

  function maxObjectsOf(options) {
    const wanted = options && options.maxObjects;
    return Number.isInteger(wanted) && wanted > 0 ? wanted : LEVEL_MAX_OBJECTS;
  }

  // The pictures a level names, put where the loader reads them: beside the level, in the module's own files.
  function provideFiles(module, options) {
    const files = (options && options.files) || {};
    for (const [name, bytes] of Object.entries(files)) {
      const slash = name.lastIndexOf('/');
      if (slash > 0) module.FS.mkdirTree(name.slice(0, slash));
      module.FS.writeFile(name, bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes));
    }
  }

  // A level as the loader reads it: a file's bytes (a Uint8Array) go as they are, so that the page takes exactly the
  // bytes the command line takes; text goes as UTF-8.
  function levelBytes(level) {
    return level instanceof Uint8Array ? level : String(level);
  }

  // One run of a level. Runs are independent: each has its own host and its own C-library generator.
  class Run {
    constructor(handle) {
      this._handle = handle;
      this.level = JSON.parse(handle.level());
      this.scenery = handle.scenery().slice();
    }
    get frame() { return this._live().frame(); }
    step() { return this._live().step(); }
    seek(n) { this._live().seek(Math.max(0, Math.min(this.level.frames, Math.trunc(Number(n) || 0)))); }
    // x, y, dir, speed, anim for each object, in a copy the caller may keep.
    positions() { return this._live().positions().slice(); }
    inspect(i) { return fromAnswer(this._live().inspect(i)); }
    // The box is clipped to the scenery; this.scenery follows. The run is at frame 0 afterwards.
    paint(x, y, width, height, solid) {
      const [left, top, w, h] = [x, y, width, height].map((n) => Math.trunc(Number(n) || 0) | 0);
      this._live().paint(left, top, w, h, Boolean(solid));
      const x0 = Math.max(left, 0), x1 = Math.min(left + w, this.level.width);
      const y0 = Math.max(top, 0), y1 = Math.min(top + h, this.level.height);
      for (let row = y0; row < y1 && x0 < x1; ++row) {
        this.scenery.fill(solid ? 1 : 0, row * this.level.width + x0, row * this.level.width + x1);
      }
    }
    close() {
      if (this._handle) this._handle.delete();
      this._handle = null;
    }
    _live() {
      if (!this._handle) throw new Error('the run is closed');
      return this._handle;
    }
  }

  // One worker's share of a search. A slice ends at the latest at the end of a layer (layerDone): there the parts
  // of every worker are merged, and the search goes on with the next layer only when mergeTuning says it is not over.
  class Tuner {
    constructor(handle) {
      this._handle = handle;
      this.plan = JSON.parse(handle.plan());
    }
    step(maxTries) {
      const wanted = Math.trunc(Number(maxTries));
      return JSON.parse(this._live().step(wanted > 0 ? Math.min(wanted, 0xFFFFFFFF) : 1));
    }
    part() { return JSON.parse(this._live().part()); }
    close() {
      if (this._handle) this._handle.delete();
      this._handle = null;
    }
    _live() {
      if (!this._handle) throw new Error('the tuner is closed');
      return this._handle;
    }
  }

  function tuningOptions(options) {
    const picked = {};
    for (const key of ['maxTries', 'worker', 'workers', 'maxObjects']) {
      if (options && options[key] !== undefined) picked[key] = options[key];
    }
    return JSON.stringify(picked);
  }

  const TUNE_SLICE = 64;  // tries between two progress reports of engine.tune

  class Engine {
    constructor(module) {
      this._module = module;
      this._description = null;
    }
    describe() {
      if (!this._description) this._description = fromAnswer(this._module.describe());
      return this._description;
    }
    plugins() {
      return this.describe().movements;
    }
    properties(plugin, params) {
      return fromAnswer(this._module.properties(String(plugin), JSON.stringify(params || {})));
    }
    setProperty(plugin, params, id, value) {
      return fromAnswer(this._module.setProperty(String(plugin), JSON.stringify(params || {}), id >>> 0,
                                                 JSON.stringify(value === undefined ? null : value)));
    }
    hostSettings(plugin, params, name) {
      return fromAnswer(this._module.hostSettings(String(plugin), JSON.stringify(params || {}), String(name)));
    }
    open(levelText, options) {
      provideFiles(this._module, options);
      const scenery = options && options.scenery;
      if (scenery && !(scenery.solid && Number.isInteger(scenery.solid.length))) {
        return { error: 'options.scenery.solid: expected one byte a pixel, as a Uint8Array' };
      }
      const handle = scenery
        ? new this._module.RunHandle(levelBytes(levelText), maxObjectsOf(options), scenery.width | 0, scenery.height | 0,
                                     scenery.solid)
        : new this._module.RunHandle(levelBytes(levelText), maxObjectsOf(options));
      const error = handle.error();
      if (error) {
        handle.delete();
        return { error };
      }
      return { run: new Run(handle) };
    }
    jumpFigures(plugin, params) {
      return fromAnswer(this._module.jumpFigures(String(plugin), JSON.stringify(params || {})));
    }
    // What the numbers of object `object` (its index) mean in the level: object_figures.h gives the answer's form.
    objectFigures(levelText, object, options) {
      provideFiles(this._module, options);
      return fromAnswer(this._module.objectFigures(String(levelText), Math.max(0, Math.trunc(Number(object) || 0))));
    }
    tuner(levelText, object, options) {
      provideFiles(this._module, options);
      const handle = new this._module.TunerHandle(String(levelText), String(object), tuningOptions(options));
      const error = handle.error();
      if (error) {
        handle.delete();
        return { error };
      }
      return { tuner: new Tuner(handle) };
    }
    mergeTuning(levelText, object, options, parts) {
      provideFiles(this._module, options);
      return JSON.parse(this._module.mergeTuning(String(levelText), String(object), tuningOptions(options),
                                                 JSON.stringify(parts)));
    }
    async tune(levelText, object, options) {
      const opened = this.tuner(levelText, object, Object.assign({}, options, { worker: 0, workers: 1 }));
      if (opened.error) return { error: opened.error };
      const tuner = opened.tuner;
      const start = performance.now();
      try {
        for (;;) {
          if (options && options.signal && options.signal.aborted) return { error: 'the search was stopped' };
          const progress = tuner.step(TUNE_SLICE);
          if (progress.error) return { error: progress.error };
          const seconds = (performance.now() - start) / 1000;
          progress.planned = tuner.plan.planned;
          progress.triesPerSecond = seconds > 0 ? progress.tried / seconds : 0;
          if (options && options.onProgress) options.onProgress(progress);
          if (progress.layerDone) {
            const report = this.mergeTuning(levelText, object, options, [tuner.part()]);
            if (report.error || report.over) return report;
          }
          await new Promise((resolve) => setTimeout(resolve, 0));
        }
      } finally {
        tuner.close();
      }
    }
    jumpTargets(levelText, object, targets, options) {
      provideFiles(this._module, options);
      return fromAnswer(this._module.jumpTargets(String(levelText), Math.max(0, Math.trunc(Number(object) || 0)),
                                                 JSON.stringify(targets || {})));
    }
    data(levelText, options) {
      provideFiles(this._module, options);
      const answer = this._module.data(levelBytes(levelText), maxObjectsOf(options));
      return answer.error ? { error: answer.error } : answer.text;
    }
  }

  const PlaygroundEngine = {
    async create() {
      return new Engine(await createPlaygroundModule());
    },
  };

  if (typeof module !== 'undefined' && module.exports) module.exports = PlaygroundEngine;
  root.PlaygroundEngine = PlaygroundEngine;
})(typeof globalThis !== 'undefined' ? globalThis : this);
