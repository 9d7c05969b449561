// The live page's engine: the plug-ins, the simulated host and the playground, compiled to WebAssembly and
// embedded above this wrapper in one file. Defines PlaygroundEngine, in the browser as a global and under node as
// the module's export. The interface is described in the page's contract with the engine:
//   const engine = await PlaygroundEngine.create();
//   engine.describe(): the limits, direction names, event actions and every linked movement with its grid;
//   engine.plugins(): describe().movements; engine.properties(plugin, params); engine.setProperty(plugin, params,
//   id, value) -> {params, note} (value null: the row's default); engine.open(level, options);
//   engine.jumpFigures(plugin, params); engine.data(level, options)
// level: the level's text, or its file's bytes as a Uint8Array.
// options (all optional): files, { "scenery.png": Uint8Array } for the pictures a level names; maxObjects, the
// most objects a level may hold (the level format's 64 unless a benchmark asks for more).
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
    close() {
      if (this._handle) this._handle.delete();
      this._handle = null;
    }
    _live() {
      if (!this._handle) throw new Error('the run is closed');
      return this._handle;
    }
  }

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
    open(levelText, options) {
      provideFiles(this._module, options);
      const handle = new this._module.RunHandle(levelBytes(levelText), maxObjectsOf(options));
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
