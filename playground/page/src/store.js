// The dispatcher: operation -> document -> listeners -> render, and session changes -> render. Everything that
// changes the state goes through here, so that the page draws once per display frame from a state that is whole.
// Every operation applied to the document, an undo or a refusal included, reaches the document listeners in the
// order applied, which is how the engine's worker keeps its copy in step. An edit of several objects at once (and
// its undo and redo) selects them all.
import { applyAndInvert, changesOf } from "../common/operations.js";
import { History } from "./history.js";
import { fitSessionToDocument, fitViewToScenery, lookAtNewDocument } from "./state.js";

export class Store {
  constructor(state, render) {
    this.state = state;
    this.history = new History();
    this.renderState = render;
    this.renderPending = false;
    this.documentListeners = [];
    this.sessionListeners = [];
  }

  // listener(changes) after every change of the document: { op (as applied; a paint's bytes, copied into the document,
  // may have gone to the engine by then), scenery: [rects], sceneryReplaced,
  // newDocument, select, initial (a document of its own, not an edit) }.
  onDocument(listener) { this.documentListeners.push(listener); }
  // listener() after every change of the session.
  onSession(listener) { this.sessionListeners.push(listener); }

  // Applies an edit and keeps it for undo; steps with one mergeKey undo together.
  dispatch(op, mergeKey = null) {
    const inverse = this.apply(op);
    this.history.record(inverse, op.label ?? null, this.state.doc.version, mergeKey);
    this.documentChanged(op);
  }

  undo() {
    const entry = this.history.takeUndo();
    if (!entry) return;
    this.history.undid(entry, this.apply(entry.op));
    this.documentChanged(entry.op);
  }

  redo() {
    const entry = this.history.takeRedo();
    if (!entry) return;
    const inverse = this.apply(entry.op);
    this.history.redid(entry, inverse, this.state.doc.version);
    this.documentChanged(entry.op);
  }

  // The engine refused document version `version`: when it is still the latest and came from an edit, that edit
  // is taken back for good. Returns whether it was.
  refuse(version) {
    if (this.state.doc.version !== version) return false;
    const entry = this.history.dropIfLast(version);
    if (!entry) return false;
    this.apply(entry.op);
    this.documentChanged(entry.op);
    return true;
  }

  // A document of its own, with no history (the first one the page opens): to the listeners, the operation that
  // makes it.
  setDocument(doc) {
    const { version, ...document } = doc;
    this.state.doc = doc;
    this.history.clear();
    this.documentChanged({ kind: "document", document }, true);
  }

  // Applies op to the document and returns its inverse.
  apply(op) {
    const { doc, session } = this.state;
    this.shownBefore = doc.objectIds[session.selected];
    const inverse = applyAndInvert(doc, op);
    doc.version += 1;
    return inverse;
  }

  documentChanged(op, initial = false) {
    const { doc, session } = this.state;
    const changes = { ...changesOf(op, doc.level.objects.length), op, initial };
    if (changes.newDocument) lookAtNewDocument(this.state);
    else if (changes.sceneryReplaced) fitViewToScenery(this.state);
    if (changes.objects.length > 1) {
      // An edit of several objects selects them all, the one shown staying shown when it is one of them.
      const shown = doc.objectIds.indexOf(this.shownBefore);
      session.selected = changes.objects.includes(shown) ? shown : changes.select;
      session.selection = changes.objects.map(index => doc.objectIds[index]);
    } else if (changes.select !== null) {
      session.selected = changes.select;
    }
    fitSessionToDocument(this.state);
    for (const listener of this.documentListeners) listener(changes);
    this.sessionChanged();
  }

  // A change of how the document is looked at: change(session) edits it in place.
  update(change) {
    change(this.state.session);
    if (this.state.doc) fitSessionToDocument(this.state);
    this.sessionChanged();
  }

  sessionChanged() {
    for (const listener of this.sessionListeners) listener();
    this.scheduleRender();
  }

  scheduleRender() {
    if (this.renderPending) return;
    this.renderPending = true;
    requestAnimationFrame(() => {
      this.renderPending = false;
      this.renderState(this.state);
    });
  }
}
