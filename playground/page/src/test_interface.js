// For the browser tests only, and only when a test asks for it before the page loads
// (window.playgroundTestWanted = true): the state behind what is drawn, each call waiting until the engine has
// answered for the state as it is.
//   settled(); level() the level's text; frame(); seek(n) -> frame shown; objectState(i) = the run's report of
//   object i at the frame shown; setLevel(text) -> null or the message shown; track(i) -> [{x, y, dir}] for every
//   frame; levelToClient(x, y) -> the page point over a level pixel; message(); selected(); playing();
//   compareParts() -> the frame where each variant parts (null: never); selection() -> the indices of the objects
//   selected; ghostLabels() -> [{ k, text, box }]: each variant's name on the map and its backing box, as drawn;
//   colours(); undoLabel(); kept() -> the
//   kept work's text once kept; scale() the map's zoom; progress() -> what the progress bar says, or null;
//   showProgressAfter(ms): work shows its progress after ms instead, so that a test need not find work that lasts
//   half a second on a machine of unknown speed; colourSets() every set of the palette by name; offMapMarkers() ->
//   [{ objects, text, box }] as the map draws them; solidAt(x, y) -> 1 where the document's scenery is solid, 0
//   where free; figures() -> { answer, show, lines, plot }: the engine's figures for the selected object, what
//   the map draws at the frame shown, the inspector's figure lines, and the plot canvas's picture (a data URL,
//   null when hidden); onScreen() -> the document version the map shows at the frame shown, null while it shows an
//   older one or has not reached that frame (no waiting: for measuring how soon an edit is answered);
//   holdCalls(method) -> the engine's calls of that method wait, unsent, until releaseCalls() -> how many waited
//   (an engine that answers late, for the order of answers and edits); labels() -> [{ text, x, y, width, height }]:
//   the boxes of the labels the map drew last, in page pixels; insideSolid() -> { spans: by object, the [first,
//   last] frames the shown run has it inside solid scenery; strip: the timeline's marks' title }.
import { propertyEditsDone } from "./actions.js";
import { LABEL_FONT, drawnLabels, labelBox } from "./map_view.js";
import { offMapMarkers } from "./off_map_markers.js";
import { COLOUR_SETS, OBJECT_COLOURS, PROBE_COLOURS } from "./palette.js";
import { drawnView } from "./scene.js";
import { paramsKey, selectedIndices, selectedObject } from "./state.js";
import { compareMeasurements } from "./compare/variant_figures.js";
import { compared } from "./compare/variants.js";
import { ghostLabels } from "./compare/ghost_labels.js";
import { keptWork } from "./storage.js";
import { toCanvas } from "./view.js";
import { installTuningTestInterface } from "./tuning/test_interface.js";
import { figuresKey, selectedFigures, shownFigure } from "./figures/figures.js";
import { columnAnswer, timingColumns } from "./figures/timing.js";

const nextFrame = () => new Promise(resolve => requestAnimationFrame(() => resolve()));

function isSettled(state) {
  const { engine, session, doc } = state;
  const run = engine.run;
  if (!doc || engine.pending || !run || !run.stopped) return false;
  const inspected = engine.inspected;
  const frame = Math.min(session.frame, run.frames);
  if (!inspected || inspected.runId !== run.runId || inspected.frame !== frame || inspected.object !== session.selected) return false;
  const object = selectedObject(state);
  if (!engine.grids.has(paramsKey(object.plugin, object.params))) return false;
  if (!engine.objectFigures.answers.has(figuresKey(state))) return false;
  if (timingColumns(doc.level).some(column => columnAnswer(state, column) === undefined)) return false;
  if (selectedIndices(state).some(index => !engine.grids.has(paramsKey(doc.level.objects[index].plugin, doc.level.objects[index].params)))) return false;
  const current = compared(state);
  if (current) {
    if (engine.variants.length !== current.variants.length) return false;
    if (engine.variants.some(entry => !entry.error && !(entry.run.stopped && (entry.part !== null || entry.checked > entry.run.frames)))) return false;
    if (compareMeasurements(state).some(({ key }) => !engine.compareFigures.has(key))) return false;
  }
  return true;
}

export function installTestInterface(app) {
  if (!window.playgroundTestWanted) return;
  const { state, store } = app;
  // A level being opened (a file, a link, kept work restored) is not settled until it is the document.
  let opening = 0;
  const openText = app.openText;
  app.openText = async (...args) => {
    ++opening;
    try {
      return await openText(...args);
    } finally {
      --opening;
    }
  };
  const settled = async () => {
    for (;;) {
      await propertyEditsDone();
      // The scenery's picture drawn whole too, which a large one is a strip at a time.
      if (opening === 0 && isSettled(state) && app.sceneryPicture.bands.length === 0) break;
      await nextFrame();
    }
    await nextFrame();
  };
  const message = () => (state.session.message ? state.session.message.text : "");
  const call = app.engine.call.bind(app.engine);
  let held = null;
  app.engine.call = (method, ...args) => {
    if (method !== held?.method) return call(method, ...args);
    return new Promise(resolve => held.waiting.push(() => call(method, ...args).then(resolve)));
  };
  window.playgroundTest = {
    settled,
    level: async () => { await settled(); return app.levelText(); },
    frame: () => state.session.frame,
    seek: async frame => {
      store.update(s => { s.playing = false; s.frame = frame; });
      await settled();
      return state.session.frame;
    },
    objectState: async i => {
      await settled();
      const answer = await app.engine.inspect(state.engine.run.runId, state.session.frame, i, "test");
      return answer.result ?? answer;
    },
    setLevel: async text => {
      const opened = await app.openText(text, "the test's level");
      if (!opened) return message();
      await settled();
      return null;
    },
    track: async i => {
      await settled();
      const run = state.engine.run;
      return Array.from({ length: run.reached + 1 }, (_, f) => {
        const at = run.at(f, i);
        return { x: at.x, y: at.y, dir: at.dir };
      });
    },
    levelToClient: (x, y) => {
      const bounds = document.getElementById("map").getBoundingClientRect();
      const p = toCanvas(drawnView(state), x, y);
      return { x: bounds.left + p.x, y: bounds.top + p.y };
    },
    message,
    selected: () => state.session.selected,
    selection: () => selectedIndices(state),
    ghostLabels: async () => {
      await settled();
      const context = document.createElement("canvas").getContext("2d");
      const painter = { context, width: state.session.canvas.width, height: state.session.canvas.height };
      return ghostLabels(state, drawnView(state), (text, x, y) => labelBox(painter, text, x, y)).map(({ k, text, box }) => ({ k, text, box }));
    },
    scale: () => state.session.view.scale,
    playing: () => state.session.playing,
    compareParts: async () => { await settled(); return state.engine.variants.map(entry => entry.part); },
    colours: () => ({ objects: OBJECT_COLOURS, probes: PROBE_COLOURS }),
    colourSets: () => COLOUR_SETS,
    offMapMarkers: async () => {
      await settled();
      const context = document.createElement("canvas").getContext("2d");
      context.font = LABEL_FONT;
      const { width, height } = state.session.canvas;
      return offMapMarkers(state, drawnView(state), width, height, text => context.measureText(text).width)
        .map(({ objects, text, box }) => ({ objects, text, box }));
    },
    labels: async () => {
      await settled();
      const bounds = document.getElementById("map").getBoundingClientRect();
      return drawnLabels().placed.map(({ text, x, y, width, height }) => ({ text, x: bounds.left + x, y: bounds.top + y, width, height }));
    },
    undoLabel: () => store.history.undoLabel(),
    kept: async () => { await app.keeper.keepNow(); return keptWork()?.text ?? null; },
    insideSolid: () => ({ spans: state.engine.run?.insideSpans ?? [], strip: document.getElementById("inside-marks").title }),
    goalMarks: () => [...document.querySelectorAll("#goal-marks .goal-lane")].map(lane => ({
      kind: lane.dataset.kind, title: lane.title,
      marks: [...lane.children].map(mark => ({ mark: mark.dataset.mark, first: Number(mark.dataset.first), last: Number(mark.dataset.last), title: mark.title })),
    })),
    solidAt: (x, y) => state.doc.scenery.solid[y * state.doc.scenery.width + x],
    figures: async () => {
      await settled();
      const plot = document.getElementById("figure-plot");
      return { answer: selectedFigures(state).answer, show: shownFigure(state),
               lines: [...document.querySelectorAll("#figures > div")].map(line => line.textContent),
               plot: plot.hidden ? null : plot.toDataURL() };
    },
    holdCalls: method => { held = { method, waiting: [] }; },
    releaseCalls: () => {
      const { waiting } = held;
      held = null;
      for (const send of waiting) send();
      return waiting.length;
    },
    onScreen: () => {
      const { run, pending } = state.engine;
      const shown = !pending && run?.version === state.doc.version && run.reached >= Math.min(state.session.frame, run.frames);
      return shown ? run.version : null;
    },
    progress: () => (document.getElementById("progress").hidden ? null : document.getElementById("progress-text").textContent),
    showProgressAfter: ms => { app.simulation.progressAfterMs = ms; },
  };
  installTuningTestInterface(app, settled);
}
