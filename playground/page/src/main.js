// Start-up: the engine's worker, the state and its dispatcher, the view and the input, then the level the page
// carries (--replay writes it into #embedded-level) or the demo, then a level from the link, if the address holds
// one, and the offer of work kept from an earlier visit.
import { levelText } from "../common/level_shape.js";
import { propertyEditsDone, showMessage } from "./actions.js";
import { demoLevel } from "./demo_level.js";
import { EngineClient } from "./engine_client.js";
import { setUpControls } from "./input/controls.js";
import { setUpTimelineGoals } from "./input/timeline_goals.js";
import { setUpKeys } from "./input/keys.js";
import { setUpMapPointer } from "./input/map_pointer.js";
import { replaceDocument } from "./operations.js";
import { renderLegend } from "./panels/legend.js";
import { setUpObjectList } from "./panels/object_list.js";
import { setUpPlayback } from "./playback.js";
import { renderPage } from "./render.js";
import { SceneryPicture } from "./scenery_picture.js";
import { Simulation } from "./simulation.js";
import { createState } from "./state.js";
import { Store } from "./store.js";
import { forgetKeptWork, keptWork, MAX_KEPT_CHARACTERS, WorkKeeper } from "./storage.js";
import { fileNamed, levelNamed } from "./share/level_file.js";
import { clearLinkFromAddress, inflatedFromBase64Url, linkedLevelCode } from "./share/link.js";
import { installTestInterface } from "./test_interface.js";
import { Tuning } from "./tuning/tuning.js";

const byId = id => document.getElementById(id);

function createApp() {
  const state = createState();
  const app = {};
  const store = new Store(state, current => renderPage(current, app));
  const engine = new EngineClient(byId("engine-source").textContent + "\n" + byId("worker-source").textContent);
  const simulation = new Simulation(store, engine);
  const sceneryPicture = new SceneryPicture();
  sceneryPicture.onDrawn = () => store.scheduleRender();
  Object.assign(app, { state, store, engine, simulation, sceneryPicture });
  // Settled once the engine has described itself and the first level is open: a file opened or dropped before
  // then waits for it, so that it is read by the engine's limits and not replaced by the demo level.
  app.started = new Promise(resolve => { app.markStarted = resolve; });
  app.tuning = new Tuning(app);

  // The level's text as the command-line playground reads it, written in the worker once the edits asked for are
  // in; null on a fault, { tooBig: about how many characters } past maxCharacters. Text alone (kept in the browser,
  // in a link), so a picture's scenery is written as text cells (Save writes the level naming its picture:
  // share/save_level.js).
  app.levelText = async (maxCharacters = undefined) => {
    await propertyEditsDone();
    const answer = await engine.call("levelText", { cell: state.session.cell, maxCharacters });
    if (answer.error !== undefined) { showMessage(store, `The level could not be written: ${answer.error}`, true); return null; }
    return answer.result.tooBig !== undefined ? answer.result : answer.result.text;
  };

  // Opens `text` as the document, as an edit that undo takes back (or, while the page starts, as its document of
  // its own); on any fault the document stays and the fault is shown, with what the page shows instead (`kept`).
  // fileName: the file the text came from, named in the messages. Returns whether it opened.
  app.openText = async (text, origin, files = {}, kept = "the current level is kept", asEdit = true, fileName = null) => {
    const opened = await simulation.load(text, files, fileName);
    if (opened.error) { showMessage(store, `${fileName ? fileNamed(opened.error, fileName) : `${origin}: ${opened.error}`}; ${kept}`, true); return false; }
    simulation.adopt(opened.loadId);
    const { version, ...document } = opened.doc;
    if (state.doc && asEdit) store.dispatch(replaceDocument(document, `open ${origin}`));
    else store.setDocument(opened.doc);
    showMessage(store, "");
    return true;
  };

  app.discardOffer = () => {
    forgetKeptWork();
    store.update(s => { s.offer = null; });
  };

  const keeper = new WorkKeeper(async most => ({ text: await app.levelText(most), title: state.doc.level.title ?? "" }), length => {
    showMessage(store, `This level is too big to keep in the browser (${(length / 1e6).toFixed(1)} million characters; ` +
                       `at most ${MAX_KEPT_CHARACTERS / 1e6} million): save it to a file to keep it.`, true);
  });
  app.keeper = keeper;
  store.onDocument(changes => {
    sceneryPicture.update(state.doc, changes);
    if (changes.initial) return;
    // What a message said was about the level before this edit.
    if (state.session.message) showMessage(store, "");
    keeper.edited();
    if (state.session.linkVersion !== state.doc.version) clearLinkFromAddress();
  });
  simulation.onFault = (error, undone) => {
    const named = levelNamed(error, state.doc?.fileName ?? "the level");
    showMessage(store, undone ? `That change was not applied: ${named}` : named, true);
  };
  engine.onCrash = error => showMessage(store, `The engine stopped: ${error}. Reload the page: the work kept before this is offered back.`, true);
  return app;
}

async function openLinkedLevel(app) {
  const code = linkedLevelCode(location.hash);
  if (code === null) return;
  try {
    const text = await inflatedFromBase64Url(code, app.state.engine.description.limits.maxLevelBytes);
    if (await app.openText(text, "the link", {}, undefined, false)) {
      app.store.update(s => { s.linkVersion = app.state.doc.version; });
    }
  } catch (error) {
    showMessage(app.store, `${error.message}; the current level is kept`, true);
  }
}

function offerKeptWork(app, kept, openedText) {
  if (!kept || kept.text === openedText) return;
  app.store.update(s => {
    s.offer = { text: kept.text, title: kept.title || "untitled", when: new Date(kept.savedAt).toLocaleString() };
  });
}

async function start() {
  const app = createApp();
  const { store, engine, state } = app;
  const canvas = byId("map");
  setUpMapPointer(store, canvas, engine);
  setUpKeys(store);
  setUpObjectList(store);
  setUpControls(app);
  setUpTimelineGoals(app.store);
  setUpPlayback(store);
  renderLegend();
  const bounds = canvas.getBoundingClientRect();
  store.update(s => { s.canvas = { width: Math.max(1, bounds.width), height: Math.max(1, bounds.height) }; });

  const described = await engine.call("describe");
  if (described.error !== undefined) { showMessage(store, `The page's engine could not start: ${described.error}`, true); return; }
  state.engine.description = described.result;
  state.engine.plugins = described.result.movements;
  state.engine.ready = true;

  const kept = keptWork();
  const embedded = JSON.parse(byId("embedded-level").textContent);
  const demo = levelText(demoLevel(state));
  let opened = typeof embedded === "string" ? embedded : demo;
  if (typeof embedded !== "string" || !(await app.openText(embedded, "the embedded level", {}, "the demo level is shown instead", false))) {
    const fault = state.session.message;
    opened = demo;
    await app.openText(demo, "the demo level", {}, undefined, false);
    if (fault) store.update(s => { s.message = fault; });
  }
  await openLinkedLevel(app);
  offerKeptWork(app, kept, opened);
  installTestInterface(app);
  app.markStarted();
}

start().catch(error => {
  const message = byId("message");
  message.textContent = `The page could not start: ${error.message}`;
  message.className = "error";
  message.hidden = false;
});
