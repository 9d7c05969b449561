// The worker's copy of the page's document, kept in step by the operations the page applies (common/operations.js),
// each applied here to the same data and to the engine's level (engine.js, EditableLevel) as only what it changed:
// a value of the level's own keys or an object read again by the loader's rules, an object put in or taken out,
// a rectangle painted in place, the scenery or the whole document replaced. The level is never read again from
// text; its text is written only when the page asks for it, to save, link or keep.
import { levelInGridOrder, levelText } from "../common/level_shape.js";
import { apply } from "../common/operations.js";
import { artCell, sceneryArt } from "./scenery_art.js";

// The level's own keys, without its objects and scenery.
function ownKeys(level) {
  const { objects, scenery, ...own } = level;
  return own;
}

export class DocumentCopy {
  constructor(engine) {
    this.engine = engine;
    this.doc = null;
    this.level = null;
    this.version = null;
    // Why the engine's level could not follow an edit: it is made again from the whole document before a run.
    this.outOfStep = null;
  }

  // op, as the page applied it, made the page's document version `version`. adopt: a level the worker loaded
  // (load()) that is this document already.
  edit(op, version, adopt = null) {
    if (op.kind !== "document" && !this.doc) throw new Error("an edit came before any document");
    apply(this.doc ??= {}, op);
    this.version = version;
    if (op.kind === "document") {
      this.level?.close();
      this.level = adopt;
      this.outOfStep = adopt ? null : "a new document";
      return;
    }
    if (!this.outOfStep) this.follow(op);
  }

  follow(op) {
    const { level } = this;
    const objects = this.doc.level.objects;
    let answer = {};
    switch (op.kind) {
      case "set":
        answer = op.path[0] === "objects" ? level.setObject(op.path[1], objects[op.path[1]]) : level.setSettings(ownKeys(this.doc.level));
        break;
      case "insert": answer = level.insertObject(op.index, objects[op.index]); break;
      case "remove": answer = level.removeObject(op.index); break;
      case "paint": {
        const { x, y, width, height } = op.rect;
        answer = level.paint(x, y, width, height, op.bytes ?? op.value === 1);
        break;
      }
      case "scenery": answer = level.setScenery(this.doc.scenery); break;
      case "batch": for (const step of op.ops) if (!this.outOfStep) this.follow(step); break;
    }
    if (answer.error !== undefined) this.outOfStep = answer.error;
  }

  // The engine's level as the document is now: { level } or { error } when the engine cannot hold it at all.
  engineLevel() {
    if (this.outOfStep) {
      this.level?.close();
      this.level = null;
      const made = this.engine.editableLevel(this.doc.level, this.doc.scenery);
      if (made.error !== undefined) return { error: made.error };
      this.level = made.level;
      this.outOfStep = null;
    }
    return { level: this.level };
  }

  // A run of the document as it is (version: the page's version it must be), or with one object's params replaced
  // (variant { object, params }), or several's (variant { members: [{ object, params }] }): { run } or { error }.
  open(version, variant = null) {
    if (version !== this.version) throw new Error(`a run of document version ${version} asked for, the worker holds ${this.version}`);
    const made = this.engineLevel();
    if (made.error !== undefined) return made;
    if (variant?.members) return this.openWithMembers(made.level, variant.members);
    return made.level.open(variant ?? undefined);
  }

  // A run takes the level as it is when opened: the members' params are set for it, then put back.
  openWithMembers(level, members) {
    const objects = this.doc.level.objects;
    if (!members.every(({ object }) => Number.isInteger(object) && object >= 0 && object < objects.length)) return { error: "no such object" };
    try {
      for (const { object, params } of members) {
        const set = level.setObject(object, { ...objects[object], params });
        if (set.error !== undefined) return set;
      }
      return level.open();
    } finally {
      for (const { object } of members) {
        const back = level.setObject(object, objects[object]);
        if (back.error !== undefined) this.outOfStep = back.error;
      }
    }
  }

  // options: the engine's (shows, timerCoef).
  objectFigures(object, options) {
    const made = this.engineLevel();
    return made.error !== undefined ? made : made.level.objectFigures(object, options);
  }

  // The settings of object `object` that give the jump asked for, in the level as it is (engine.jumpTargets).
  jumpTargets(object, targets) {
    const made = this.engineLevel();
    return made.error !== undefined ? made : made.level.jumpTargets(object, targets);
  }

  // The level file's text, its scenery as art in cells of `cell` where they fit (a level never painted keeps the
  // cell it was read with), a picture's too, each object's params in its grid's order: { text }, or { tooBig: about
  // how long } when it would be longer than maxCharacters, found without making it.
  text({ cell, maxCharacters = Infinity }) {
    const { doc } = this;
    const { objects, scenery, ...own } = levelInGridOrder(doc.level, this.engine.describe().movements);
    const { width, height, solid } = doc.scenery;
    const artIn = artCell(width, height, solid, !doc.sceneryPainted && doc.sceneryCell ? doc.sceneryCell : cell);
    const rows = height / artIn, columns = width / artIn;
    // Each row of art on a line of its own, indented, in quotes, with its comma.
    const about = levelText({ ...own, objects }).length + rows * (columns + 6);
    if (about > maxCharacters) return { tooBig: about };
    return { text: levelText({ ...own, scenery: sceneryArt(width, height, solid, artIn), objects }) };
  }
}
