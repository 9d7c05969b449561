// The live page's engine: the plug-ins, the simulated host and the playground, compiled to WebAssembly and
// embedded above this wrapper in one file. Defines PlaygroundEngine: under node as the module's export, in the
// browser as a global of the Web Worker the live page makes from this file's text. The interface is described in the page's contract with the engine:
//   const engine = await PlaygroundEngine.create();
//   engine.describe(): the limits, direction names, event actions and every linked movement with its grid;
//   engine.plugins(): describe().movements; engine.properties(plugin, params); engine.setProperty(plugin, params,
//   id, value) -> {params, note} (value null: the row's default); engine.hostSettings(plugin, params, name), the
//   settings as the host's property grid shows them, as text (host_settings.h); engine.open(level, options) ->
//   {run} or {error}; engine.load(level, options) -> {level} or {error}, the level to edit in place and open runs of
//   (EditableLevel, below), and engine.editableLevel(levelJson, scenery, options) the same from a page's document;
//   engine.jumpFigures(plugin, params); engine.objectFigures(level, object, options), what an object's numbers mean
//   in the level, measured by its movement's own code in scratch copies of it; engine.jumpTargets(level, object,
//   {rise, gap, airtime}, options) -> {targets, proposals: [{params, rise, airtime, gap, off}], exact, measured},
//   the settings of object `object` (its index) that give that jump in the level's conditions, exactly or else the
//   nearest measured, with how far each is off (jump_targets.h); engine.data(level, options);
//   engine.tuner(levelText, object, options) -> {tuner} or {error}, a worker's share of a search for settings
//   that meet the goals of an object (its name or index) or a group (its name): tuner.plan,
//   tuner.step(maxTries) -> {tried, layer, layerDone, layersDone, done, finished}, tuner.finish(found,
//   layersDone) -> {plays}, its share of the finishing round, tuner.part(), tuner.merge(parts), mergeTuning on the
//   tuner's own level, tuner.close(); level.tuner(object, options), the same on an EditableLevel as it is;
//   engine.mergeTuning(levelText, object, options, parts) -> the search's report, with over: true once its layers
//   are settled and finishing: {plays, found} while the finishing round is to be played (found goes to every
//   tuner's finish); engine.tune(levelText, object, options) -> a promise of the report, the whole search in this
//   engine, in slices, with options.onProgress(progress) after each, options.signal (an AbortSignal) to stop it
//   and options.maxSeconds (default describe().limits.defaultMaxSeconds) its time bound, at which it answers with
//   what it found (complete: false).
// level: the level's text, or its file's bytes as a Uint8Array.
// options (all optional): files, { "scenery.png": Uint8Array } for the pictures a level names; maxObjects, the
// most objects a level may hold (the level format's 64 unless a benchmark asks for more); for a search maxTries
// (1 to describe().limits.maxTries, default limits.defaultMaxTries: the same allowance gives the same answer), worker
// and workers (this tuner takes candidates worker, worker + workers, ... of each layer); for open, scenery,
// { width, height, solid }, one byte a pixel row by row (nonzero solid), played instead of the level's own (which
// is still read: give a picture-less level, e.g. "scenery": {"art": ["."]}, with a picture decoded by the page);
// objects, a list of objects as a level gives them, played in place of the level's own (which are still read: give
// one), each read within the loader's limits on its own, so that a benchmark can open 100,000 of them (maxObjects);
// for objectFigures, shows (false: the lines and measures alone, nothing drawn) and timerCoef (the level measured
// as run at that coefficient instead of its own), and for an EditableLevel's, params (the object measured with these
// params instead of its own).
//   run.paint(x, y, width, height, solid) makes a box of the scenery solid or free in place and replays from 0;
//   run.insideSolid() says, one byte an object, which objects are inside solid scenery in the current frame;
//   run.copy() another run of the same level at frame 0.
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

  // An object of the engine's that JavaScript must let go: close() does, and a call after that throws.
  class Held {
    constructor(handle, what) {
      this._handle = handle;
      this._what = what;
    }
    close() {
      if (this._handle) this._handle.delete();
      this._handle = null;
    }
    _live() {
      if (!this._handle) throw new Error(`the ${this._what} is closed`);
      return this._handle;
    }
  }

  // A handle made with its error (an empty one when it was made), as { [key]: wrap(handle) } or { error }, the
  // handle let go.
  function made(handle, key, wrap) {
    const error = handle.error();
    if (error) {
      handle.delete();
      return { error };
    }
    return { [key]: wrap(handle) };
  }

  // One run of a level. Runs are independent: each has its own host and its own C-library generator.
  class Run extends Held {
    constructor(handle) {
      super(handle, 'run');
      this.level = JSON.parse(handle.level());
    }
    // One byte a pixel, 1 solid, as the run plays: a copy made when asked.
    get scenery() { return this._live().scenery(); }
    get frame() { return this._live().frame(); }
    step() { return this._live().step(); }
    seek(n) { this._live().seek(Math.max(0, Math.min(this.level.frames, Math.trunc(Number(n) || 0)))); }
    // x, y, dir, speed, anim for each object, in a copy the caller may keep.
    positions() { return this._live().positions().slice(); }
    // One byte an object, 1 while it is inside solid scenery in this frame (the rule a search keeps tuned objects
    // to: more than a pixel deep, or overlapping solid for more than two frames in a row), in a copy.
    insideSolid() { return this._live().insideSolid().slice(); }
    inspect(i) { return fromAnswer(this._live().inspect(i)); }
    // The box is clipped to the scenery. The run is at frame 0 afterwards.
    paint(x, y, width, height, solid) {
      const [left, top, w, h] = [x, y, width, height].map(whole);
      this._live().paint(left, top, w, h, Boolean(solid));
    }
    // Another run of the same level, at frame 0 (to replay frames already passed without losing this one's place).
    copy() { return openedRun(this._live().copy()); }
  }

  function whole(n) {
    return Math.trunc(Number(n) || 0) | 0;
  }

  // objectFigures' options as the engine reads them.
  function figureOptions(options) {
    const picked = { shows: !(options && options.shows === false) };
    if (options && options.timerCoef !== undefined) picked.timerCoef = Number(options.timerCoef);
    if (options && options.params !== undefined) picked.params = options.params;
    return JSON.stringify(picked);
  }

  function openedRun(handle) {
    return made(handle, 'run', (live) => new Run(live));
  }

  function edited(answer) {
    return answer.error ? { error: answer.error } : {};
  }

  // The level a page edits, kept here where its runs are made: each edit is applied to it in place, and runs are
  // opened on it as it is. Parts are given as the level file's JSON; one the loader refuses waits in the level,
  // and open() then says why, in the loader's words.
  class EditableLevel extends Held {
    constructor(handle) {
      super(handle, 'level');
    }
    // The level's JSON without its scenery's pixels (a scenery key only when it names a picture).
    document() { return JSON.parse(this._live().document()); }
    // The cell of the art the scenery was read from; 0 when none.
    get sceneryCell() { return this._live().sceneryCell(); }
    get width() { return this._live().width(); }
    get height() { return this._live().height(); }
    get scenery() { return this._live().scenery(); }
    // The level's own keys (title, frames, seed, timerCoef, groups; objects and scenery are not read from it).
    setSettings(level) { return edited(this._live().setSettings(JSON.stringify(level))); }
    setObject(index, object) { return edited(this._live().setObject(index >>> 0, JSON.stringify(object))); }
    insertObject(index, object) { return edited(this._live().insertObject(index >>> 0, JSON.stringify(object))); }
    removeObject(index) { return edited(this._live().removeObject(index >>> 0)); }
    // A box made solid or free (solid a boolean), or set to bytes (a Uint8Array of width x height), in place,
    // clipped to the scenery.
    paint(x, y, width, height, solid) {
      const [left, top, w, h] = [x, y, width, height].map(whole);
      if (solid instanceof Uint8Array) return edited(this._live().paint(left, top, w, h, solid));
      this._live().fill(left, top, w, h, Boolean(solid));
      return {};
    }
    // { width, height, solid }: one byte a pixel, nonzero solid.
    setScenery(scenery) {
      if (!scenery || !(scenery.solid instanceof Uint8Array)) return { error: 'the scenery: expected one byte a pixel, as a Uint8Array' };
      return edited(this._live().setScenery(scenery.width | 0, scenery.height | 0, scenery.solid));
    }
    // A run of the level as it is; options.object and options.params: that object played with those params instead.
    open(options) {
      const object = options && Number.isInteger(options.object) && options.object >= 0 ? options.object : -1;
      return openedRun(this._live().open(object, JSON.stringify(object >= 0 && options.params ? options.params : null)));
    }
    // What object `object`'s numbers mean in the level as it is (engine.objectFigures, its options too), or with
    // options.params in place of its own (null: its movement's defaults).
    objectFigures(object, options) {
      return fromAnswer(this._live().figures(Math.max(0, whole(object)), figureOptions(options)));
    }
    // The settings of object `object` that give the jump asked for in the level as it is (engine.jumpTargets).
    jumpTargets(object, targets) {
      return fromAnswer(this._live().jumpTargets(Math.max(0, whole(object)), JSON.stringify(targets || {})));
    }
    // A worker's share of a search in the level as it is (engine.tuner, its options but maxObjects): { tuner } or
    // { error }. The tuner keeps its own copy, so this level may be closed or edited meanwhile.
    tuner(object, options) {
      return openedTuner(this._live().tuner(String(object), tuningOptions(options)));
    }
  }

  function editableLevel(handle) {
    return made(handle, 'level', (live) => new EditableLevel(live));
  }

  // One worker's share of a search. A slice ends at the latest at the end of a layer (layerDone): there the parts
  // of every worker are merged, and the search goes on with the next layer only when mergeTuning says it is not over.
  class Tuner extends Held {
    constructor(handle) {
      super(handle, 'tuner');
      this.plan = JSON.parse(handle.plan());
    }
    step(maxTries) {
      const wanted = Math.trunc(Number(maxTries));
      return JSON.parse(this._live().step(wanted > 0 ? Math.min(wanted, 0xFFFFFFFF) : 1));
    }
    part() { return JSON.parse(this._live().part()); }
    finish(found, layersDone) { return JSON.parse(this._live().finish(JSON.stringify(found), layersDone >>> 0)); }
    // engine.mergeTuning's report of the workers' parts, on the level and search this tuner was made for.
    merge(parts) { return JSON.parse(this._live().merge(JSON.stringify(parts))); }
  }

  function openedTuner(handle) {
    return made(handle, 'tuner', (live) => new Tuner(live));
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
      const objects = options && options.objects;
      if (objects !== undefined && !Array.isArray(objects)) {
        return { error: 'options.objects: expected a list of objects as a level gives them' };
      }
      return openedRun(new this._module.RunHandle(
        levelBytes(levelText), maxObjectsOf(options),
        objects ? objects.map((object) => JSON.stringify(object) ?? 'null') : null,
        scenery ? { width: scenery.width | 0, height: scenery.height | 0, solid: scenery.solid } : null));
    }
    // A level file's text (or bytes) as an EditableLevel, read as open reads it: { level } or { error }.
    // options.handOver: the bytes are the engine's, which empties them once it has its copy.
    load(levelText, options) {
      provideFiles(this._module, options);
      return editableLevel(new this._module.LevelHandle(levelBytes(levelText), maxObjectsOf(options),
                                                        Boolean(options && options.handOver)));
    }
    // The page's document as an EditableLevel: the level's JSON without its scenery's pixels, and those pixels,
    // { width, height, solid }.
    editableLevel(level, scenery, options) {
      if (!scenery || !(scenery.solid instanceof Uint8Array)) return { error: 'the scenery: expected one byte a pixel, as a Uint8Array' };
      return editableLevel(new this._module.LevelHandle(JSON.stringify(level), scenery.width | 0, scenery.height | 0,
                                                        scenery.solid, maxObjectsOf(options)));
    }
    jumpFigures(plugin, params) {
      return fromAnswer(this._module.jumpFigures(String(plugin), JSON.stringify(params || {})));
    }
    // What the numbers of object `object` (its index) mean in the level: object_figures.h gives the answer's form.
    objectFigures(levelText, object, options) {
      provideFiles(this._module, options);
      return fromAnswer(this._module.objectFigures(String(levelText), Math.max(0, whole(object)), figureOptions(options)));
    }
    tuner(levelText, object, options) {
      provideFiles(this._module, options);
      return openedTuner(new this._module.TunerHandle(String(levelText), String(object), tuningOptions(options)));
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
      const bound = (options && options.maxSeconds) || this.describe().limits.defaultMaxSeconds;
      const merged = () => tuner.merge([tuner.part()]);
      try {
        for (;;) {
          if (options && options.signal && options.signal.aborted) return { error: 'the search was stopped' };
          if ((performance.now() - start) / 1000 >= bound) return merged();
          const progress = tuner.step(TUNE_SLICE);
          if (progress.error) return { error: progress.error };
          const seconds = (performance.now() - start) / 1000;
          progress.planned = tuner.plan.planned;
          progress.triesPerSecond = seconds > 0 ? progress.tried / seconds : 0;
          if (options && options.onProgress) options.onProgress(progress);
          if (progress.layerDone || progress.finished) {
            const report = merged();
            if (report.error || (report.over && !report.finishing)) return report;
            if (report.finishing && !progress.finished) {
              const finishing = tuner.finish(report.finishing.found, report.layersDone);
              if (finishing.error) return { error: finishing.error };
            }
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
