// The page's one state model, split as the page's update/render loop reads it (model, update, view): the document
// is what a person makes and saves, changed only by operations (operations.js); the session is how they look at
// it; `engine` holds what the engine answered about both. Drawing and the panels read all three and change none.
//
// The selection is two things: `selected`, the index of the object whose panels are shown (its grid, figures,
// state), and `selection`, the ids of every object an edit of the selection acts on (itself among them), kept by
// id so that it follows its objects through every edit. Selecting one object makes it the selection alone; an edit
// of several objects at once selects them all (store.js).

import { newObjectId } from "./operations.js";
import { fittedView } from "./view.js";
import { createTuningAnswers, createTuningSession } from "./tuning/state.js";

// The document (its fields and the operations that change it: common/operations.js): the level as the level
// file's JSON without its scenery's pixels, which are one byte a pixel beside it. version counts the changes, so
// that answers can be matched.
export function createDocument(level, scenery, { files = {}, fileName = null, sceneryCell = null } = {}) {
  return { level, scenery, sceneryCell, sceneryPainted: false, files, fileName, objectIds: level.objects.map(() => newObjectId()),
           compare: null, version: 0 };
}

export function createState() {
  return {
    doc: null,
    session: {
      selected: 0,
      // The ids of the objects selected, the one shown among them (see above).
      selection: [],
      // A box being dragged on the map to select what lies in it: { from, to } in level pixels, adding (Ctrl) or
      // replacing (Shift) the selection.
      selectBox: null,
      frame: 0,
      playing: false,
      speed: 1,
      // Seconds of trail behind each object (-1: all of it).
      trail: 4,
      follow: false,
      tool: "select",
      addPlugin: null,
      cell: 4,
      showGrid: true,
      // Level pixels to canvas pixels: canvas = offset + level * scale.
      view: { scale: 1, ox: 0, oy: 0 },
      // The canvas's size in CSS pixels, as last measured.
      canvas: { width: 1, height: 1 },
      // Objects being dragged (the selection): { objects (indices), dx, dy }, each drawn that far from where the
      // run has it until the drop moves them.
      drag: null,
      // The level pixel under the pointer, and a line or rectangle being drawn (cells, until let go).
      cursor: null,
      shape: null,
      message: null,
      // The objects (by id) whose going inside solid scenery the page has told of.
      insideSolidTold: new Set(),
      // What the last property edit kept other than asked: { grid (its container's id), owner (whose grid), property
      // (row id), text }.
      propertyNote: null,
      // Whether each compare variant's panel is open (the variants are the document's: doc.compare).
      variantsOpen: [],
      // The params each object had under the movements it was given before, by object id and movement, so that
      // changing its movement back brings them back.
      heldParams: new Map(),
      // The address holds a link to the document as it was at this version.
      linkVersion: null,
      // A clip being recorded: { from, to, at (the frame on screen) }.
      clip: null,
      // Work kept from an earlier visit and offered back: { level text, saved time, title }.
      offer: null,
      tuning: createTuningSession(),
    },
    engine: {
      ready: false,
      // The engine's description of the level format and the linked movements, and those movements.
      description: null,
      plugins: [],
      // The run the map shows (RunFrames), and the one being computed for a newer document.
      run: null,
      pending: null,
      // How long the pending run has been computing, once that is worth showing.
      progress: null,
      // The selected object's report at the frame shown: { runId, frame, object, report }.
      inspected: null,
      // Property grids by the key of their plugin and params.
      grids: new Map(),
      // The selected object's figures in the level (figures/figures.js), by document version, object and params;
      // latest: the key of the last answer for each object.
      objectFigures: { answers: new Map(), latest: new Map() },
      // The timing view's figures at other coefficients (figures/timing.js), by object and coefficient.
      timing: new Map(),
      // One entry a variant: { runFrames, part, error }.
      variants: [],
      // The compared object's figures and each variant's, by compare/variant_figures.js's key.
      compareFigures: new Map(),
      tuning: createTuningAnswers(),
      // The settings last copied for the host (share/host_settings.js): { key (of the object's plugin, params and
      // name), text }.
      hostSettings: null,
    },
  };
}

export function selectedObject(state) {
  return state.doc?.level.objects[state.session.selected] ?? null;
}

// The indices of the objects selected, in the level's order.
export function selectedIndices(state) {
  const { doc, session } = state;
  return doc.objectIds.flatMap((id, index) => (session.selection.includes(id) ? [index] : []));
}

export function paramsKey(plugin, params) {
  return JSON.stringify([plugin, params ?? {}]);
}

// The session made to fit the document again after it changed: a selection and a frame that exist, the object
// shown among the selection (else it alone).
export function fitSessionToDocument(state) {
  const { doc, session } = state;
  session.selected = Math.max(0, Math.min(doc.level.objects.length - 1, session.selected));
  session.frame = Math.max(0, Math.min(doc.level.frames, session.frame));
  const shown = doc.objectIds[session.selected];
  const kept = session.selection.filter(id => doc.objectIds.includes(id));
  session.selection = kept.includes(shown) ? kept : [shown];
}

// A new document is looked at from its start, whole.
export function lookAtNewDocument(state) {
  const { session } = state;
  session.frame = 0;
  session.selected = 0;
  session.selection = [];
  session.playing = false;
  session.variantsOpen = [];
  session.follow = false;
  session.drag = null;
  fitViewToScenery(state);
}

export function fitViewToScenery(state) {
  state.session.view = fittedView(state.doc.scenery, state.session.canvas);
}
