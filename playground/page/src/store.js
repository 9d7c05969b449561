// The dispatcher: operation -> document -> listeners -> render, and session changes -> render. Everything that
// changes the state goes through here, so that the page draws once per display frame from a state that is whole.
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

  // listener(changes) after every change of the document: { scenery: [rects], sceneryReplaced, newDocument,
  // select, initial (a document of its own, not an edit), op }.
  onDocument(listener) { this.documentListeners.push(listener); }
  // listener() after every change of the session.
  onSession(listener) { this.sessionListeners.push(listener); }

  // Applies an edit and keeps it for undo; steps with one mergeKey undo together.
  dispatch(op, mergeKey = null) {
    const changes = this.apply(op);
    this.history.record(op, this.state.doc.version, mergeKey);
    this.documentChanged(changes);
  }

  undo() {
    const op = this.history.takeUndo();
    if (op) this.documentChanged(this.apply(op));
  }

  redo() {
    const op = this.history.takeRedo();
    if (!op) return;
    const changes = this.apply(op);
    this.history.markTop(this.state.doc.version);
    this.documentChanged(changes);
  }

  // The engine refused document version `version`: when it is still the latest and came from an edit, that edit
  // is taken back for good. Returns whether it was.
  refuse(version) {
    if (this.state.doc.version !== version) return false;
    const op = this.history.dropIfLast(version);
    if (!op) return false;
    this.documentChanged(this.apply(op));
    return true;
  }

  // A document of its own, with no history (the first one the page opens).
  setDocument(doc) {
    this.state.doc = doc;
    this.history.clear();
    this.documentChanged({ scenery: [], sceneryReplaced: true, newDocument: true, select: 0, initial: true });
  }

  apply(op) {
    const changes = { scenery: [], sceneryReplaced: false, newDocument: false, select: null, initial: false, op };
    op.apply(this.state.doc, {
      scenery: rect => changes.scenery.push(rect),
      sceneryReplaced: () => { changes.sceneryReplaced = true; },
      newDocument: () => { changes.newDocument = true; },
      select: index => { changes.select = index; },
    });
    this.state.doc.version += 1;
    return changes;
  }

  documentChanged(changes) {
    const { session } = this.state;
    if (changes.newDocument) lookAtNewDocument(this.state);
    else if (changes.sceneryReplaced) fitViewToScenery(this.state);
    if (changes.select !== null) session.selected = changes.select;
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
