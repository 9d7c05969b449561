// Undo and redo as two lists of operations (common/operations.js): an entry keeps only the operation that takes
// it back, and the step that brings it back again is computed when it is undone. Steps of one gesture (the cells
// of a paint stroke) share a merge key and undo as one. Both lists together are bounded by steps and by bytes,
// the oldest going first, so that a long session of painting on a large map cannot fill the memory: a scenery
// edit keeps the rectangle it changed (a bucket fill, the smallest rectangle round the region), a cell painted on
// ground that was all alike keeps no bytes at all.
import { sizeOf } from "../common/operations.js";

export const HISTORY_LIMITS = { steps: 500, bytes: 256 * 1024 * 1024 };

// entry: { op (what undoes it, or in the redo list what does it again), label, mergeKey, version (of the document
// it made), bytes }.
export class History {
  constructor(limits = HISTORY_LIMITS) {
    this.limits = limits;
    this.done = [];
    this.undone = [];
  }

  // An edit was applied and made document version `version`; `inverse` undoes it.
  record(inverse, label, version, mergeKey = null) {
    const top = this.done[this.done.length - 1];
    const bytes = sizeOf(inverse);
    if (mergeKey !== null && top && top.mergeKey === mergeKey) {
      // The newest step is undone first.
      top.op = { kind: "batch", ops: [inverse, ...(top.op.kind === "batch" ? top.op.ops : [top.op])] };
      top.bytes += bytes;
      top.version = version;
    } else {
      this.done.push({ op: inverse, label, mergeKey, version, bytes });
    }
    this.undone = [];
    this.trim();
  }

  canUndo() { return this.done.length > 0; }
  canRedo() { return this.undone.length > 0; }
  undoLabel() { return this.done[this.done.length - 1]?.label ?? null; }
  redoLabel() { return this.undone[this.undone.length - 1]?.label ?? null; }

  // The last entry, taken to be undone: apply its op, then give its inverse to undid().
  takeUndo() {
    return this.done.pop() ?? null;
  }

  undid(entry, redo) {
    this.undone.push({ ...entry, op: redo, bytes: sizeOf(redo) });
    this.trim();
  }

  // The last undone entry, taken to be done again: apply its op, then give its inverse to redid().
  takeRedo() {
    return this.undone.pop() ?? null;
  }

  redid(entry, undo, version) {
    this.done.push({ ...entry, op: undo, bytes: sizeOf(undo), version, mergeKey: null });
    this.trim();
  }

  // The last entry, if it made document version `version`, taken out for good (the engine refused it): its op is
  // for the caller to apply.
  dropIfLast(version) {
    const top = this.done[this.done.length - 1];
    if (!top || top.version !== version) return null;
    return this.done.pop();
  }

  bytes() {
    return [...this.done, ...this.undone].reduce((sum, entry) => sum + entry.bytes, 0);
  }

  // The oldest edits go first, then the farthest redo; the newest entry of each list stays, however large.
  trim() {
    const over = () => this.done.length + this.undone.length > this.limits.steps || this.bytes() > this.limits.bytes;
    while (over() && this.done.length > 1) this.done.shift();
    while (over() && this.undone.length > 1) this.undone.shift();
  }

  clear() {
    this.done = [];
    this.undone = [];
  }
}
