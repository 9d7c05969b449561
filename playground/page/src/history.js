// Undo and redo as two lists of operations. Steps of one gesture (the cells of a paint stroke) share a merge key
// and undo as one. The lists are bounded, so that a long session of painting cannot fill the memory.
import { sequence } from "./operations.js";

const MAX_STEPS = 500;

export class History {
  constructor() {
    this.done = [];
    this.undone = [];
  }

  // op was applied and made document version `version`.
  record(op, version, mergeKey = null) {
    const top = this.done[this.done.length - 1];
    if (mergeKey !== null && top && top.mergeKey === mergeKey) {
      top.steps.push(op);
      top.version = version;
    } else {
      this.done.push({ steps: [op], mergeKey, version });
      if (this.done.length > MAX_STEPS) this.done.shift();
    }
    this.undone = [];
  }

  canUndo() { return this.done.length > 0; }
  canRedo() { return this.undone.length > 0; }
  undoLabel() { return this.done[this.done.length - 1]?.steps[0].label ?? null; }
  redoLabel() { return this.undone[this.undone.length - 1]?.steps[0].label ?? null; }

  // The operation that undoes the last entry, which moves to the redo list.
  takeUndo() {
    const entry = this.done.pop();
    if (!entry) return null;
    this.undone.push(entry);
    return sequence(entry.steps, entry.steps[0].label).inverse();
  }

  // The operation that does the last undone entry again.
  takeRedo() {
    const entry = this.undone.pop();
    if (!entry) return null;
    this.done.push(entry);
    return sequence(entry.steps, entry.steps[0].label);
  }

  // The last entry now stands for document version `version` (it was done again).
  markTop(version) {
    const top = this.done[this.done.length - 1];
    if (top) top.version = version;
  }

  // The last entry, if it made document version `version`, taken out for good (the engine refused it).
  dropIfLast(version) {
    const top = this.done[this.done.length - 1];
    if (!top || top.version !== version) return null;
    this.done.pop();
    return sequence(top.steps, top.steps[0].label).inverse();
  }

  clear() {
    this.done = [];
    this.undone = [];
  }
}
