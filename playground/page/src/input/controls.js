// The page's buttons, lists and file pickers outside the panels: transport, map tools, undo and redo, New level,
// share, scenery, files dropped on the page, and the message, offers and progress the page shows. Each turns its event into an operation, a session change
// or a request to the engine.
import { limits } from "../movement_facts.js";
import { fitView, goTo, redo, setFollow, setPlaying, showMessage, step, undo, zoomCentred } from "../actions.js";
import { pointOnMessage } from "../message.js";
import { pictureScenery, replaceScenery } from "../operations.js";
import { addEvent } from "../panels/events.js";
import { addVariantOf, clearVariantsOf } from "../panels/compare.js";
import { setSelectionGroup } from "../panels/object_fields.js";
import { startFromHere } from "../start_here.js";
import { pickedLevel } from "../share/level_file.js";
import { levelLink } from "../share/link.js";
import { exportClip } from "../share/clip.js";
import { copyForHost } from "../share/host_settings.js";
import { saveLevel, sceneryPictureName } from "../share/save_level.js";
import { newLevel } from "../tools/new_level.js";

const byId = id => document.getElementById(id);
const on = (id, type, handler) => byId(id).addEventListener(type, handler);

export function setUpControls(app) {
  const { store } = app;
  const session = change => store.update(change);
  on("play", "click", () => setPlaying(store, !store.state.session.playing));
  on("step-back", "click", () => step(store, -1));
  on("step-forward", "click", () => step(store, 1));
  on("scrub", "input", event => { session(s => { s.playing = false; }); goTo(store, Number(event.target.value)); });
  on("speed", "change", event => session(s => { s.speed = Number(event.target.value); }));
  on("trail", "change", event => session(s => { s.trail = Number(event.target.value); }));
  on("follow", "change", event => setFollow(store, event.target.checked));
  on("zoom-in", "click", () => zoomCentred(store, 1.25));
  on("zoom-out", "click", () => zoomCentred(store, 0.8));
  on("zoom-fit", "click", () => fitView(store));
  for (const radio of document.querySelectorAll("input[name=tool]")) {
    radio.addEventListener("change", () => session(s => { s.tool = radio.value; }));
  }
  on("add-plugin", "change", event => session(s => { s.addPlugin = event.target.value; }));
  on("cell", "change", event => session(s => { s.cell = Number(event.target.value); }));
  on("show-grid", "change", event => session(s => { s.showGrid = event.target.checked; }));
  on("undo", "click", () => undo(store));
  on("redo", "click", () => redo(store));
  on("add-event", "click", () => addEvent(store));
  on("add-scenery-bounce", "click", () => addEvent(store));
  on("add-variant", "click", () => addVariantOf(store));
  on("clear-variants", "click", () => clearVariantsOf(store));
  on("start-here", "click", () => startFromHere(app));
  on("object-group", "change", () => setSelectionGroup(store, byId("object-group")));
  on("cancel-work", "click", () => app.simulation.cancel());
  on("dismiss-message", "click", () => showMessage(store, ""));
  on("message-bar", "pointerenter", () => pointOnMessage(store, true));
  on("message-bar", "pointerleave", () => pointOnMessage(store, false));
  on("export-clip", "click", () => exportClip(app, byId("map"), Number(byId("clip-from").value), Number(byId("clip-to").value)));

  on("open-file", "change", event => {
    const files = [...event.target.files];
    event.target.value = "";
    openFiles(app, files);
  });
  on("save-file", "click", () => saveLevel(app));
  on("copy-for-host", "click", () => copyForHost(app));
  on("copy-link", "click", async () => {
    const version = store.state.doc.version;
    const picture = sceneryPictureName(store.state.doc);
    const text = await app.levelText();
    if (text === null) return;
    let link;
    try {
      link = await levelLink(text);
    } catch (error) {
      showMessage(store, error.message, true);
      return;
    }
    if (store.state.doc.version !== version) return;
    history.replaceState(null, "", link);
    session(s => { s.linkVersion = version; });
    const instead = picture ? ` A link cannot carry the picture ${picture}: it carries the scenery as text cells instead, ` +
                              "and Save keeps the level with its picture." : "";
    try {
      await navigator.clipboard.writeText(link);
      showMessage(store, `Link copied (${link.length} characters): opening it shows this level as it is now.${instead}`);
    } catch {
      showMessage(store, `The address bar now holds the link to this level as it is now: copy it from there.${instead}`);
    }
  });
  on("open-png", "change", event => {
    const file = event.target.files[0];
    event.target.value = "";
    if (file) openScenery(app, file);
  });
  // The size typed for a new scenery or level, or null (and why) when it is none.
  const sizeOf = (widthField, heightField) => {
    const width = Number(byId(widthField).value), height = Number(byId(heightField).value);
    const side = limits(store.state).maxScenerySide;
    if (Number.isInteger(width) && Number.isInteger(height) && width >= 1 && width <= side && height >= 1 && height <= side) return { width, height };
    showMessage(store, `The scenery's sides must be whole numbers from 1 to ${side} pixels.`, true);
    return null;
  };
  on("new-scenery", "click", () => {
    const size = sizeOf("new-width", "new-height");
    if (!size) return;
    store.dispatch(replaceScenery(store.state.doc, { ...size, solid: new Uint8Array(size.width * size.height) }, "new blank scenery"));
  });
  setUpNewLevelMenu(app, sizeOf);
  on("offer-restore", "click", async () => {
    const offer = store.state.session.offer;
    if (offer && await app.openText(offer.text, "the kept work")) {
      session(s => { s.offer = null; });
      showMessage(store, "Your kept work is back. Undo (Ctrl+Z) returns to the level the page opened with.");
    }
  });
  on("offer-discard", "click", () => app.discardOffer());
  setUpFileDrop(app);
}

// New level, in the header: a size (the scenery's own to begin with) and Start it; Escape or a click elsewhere
// closes it.
function setUpNewLevelMenu(app, sizeOf) {
  const { store } = app;
  const menu = byId("new-level-menu");
  menu.addEventListener("toggle", () => {
    if (!menu.open) return;
    byId("new-level-width").value = String(store.state.doc.scenery.width);
    byId("new-level-height").value = String(store.state.doc.scenery.height);
    byId("new-level-width").select();
  });
  menu.addEventListener("keydown", event => {
    if (event.key !== "Escape") return;
    event.preventDefault();
    menu.open = false;
    menu.querySelector("summary").focus();
  });
  document.addEventListener("pointerdown", event => { if (menu.open && !menu.contains(event.target)) menu.open = false; });
  on("new-level-form", "submit", event => {
    event.preventDefault();
    const size = sizeOf("new-level-width", "new-level-height");
    if (!size) return;
    menu.open = false;
    store.dispatch(newLevel(store.state, size.width, size.height));
    showMessage(store, `A new level of ${size.width} x ${size.height} pixels. Undo (Ctrl+Z) brings the one before back.`);
  });
}

// Files dropped anywhere on the page open as Open and the PNG button open them: a level file with the pictures it
// names, or a picture alone as the scenery.
function setUpFileDrop(app) {
  const hint = byId("drop-hint");
  const carriesFiles = event => [...(event.dataTransfer?.types ?? [])].includes("Files");
  let over = 0;
  document.addEventListener("dragenter", event => { if (carriesFiles(event)) { ++over; hint.hidden = false; } });
  document.addEventListener("dragleave", event => { if (carriesFiles(event) && --over <= 0) { over = 0; hint.hidden = true; } });
  document.addEventListener("dragover", event => {
    if (!carriesFiles(event)) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = "copy";
  });
  document.addEventListener("drop", event => {
    if (!carriesFiles(event)) return;
    event.preventDefault();
    over = 0;
    hint.hidden = true;
    const files = [...event.dataTransfer.files];
    if (files.length === 0) return;
    if (files.every(file => /\.png$/i.test(file.name))) openScenery(app, files[0]);
    else openFiles(app, files);
  });
}

// The files picked or dropped together, opened as the level: the .json one, with the others as the pictures it
// names, all read by the engine's worker.
async function openFiles(app, files) {
  const { store } = app;
  await app.started;
  let picked;
  try {
    picked = await pickedLevel(files, limits(store.state));
  } catch (error) {
    showMessage(store, `${error.message}; the current level is kept`, true);
    return;
  }
  if (!picked) return;
  const others = Object.keys(picked.files);
  if (await app.openText(picked.text, picked.name, picked.files, undefined, true, picked.name)) {
    showMessage(store, `Opened ${picked.name}${others.length ? ` with ${others.join(", ")}` : ""}.`);
  }
}

// A PNG as the scenery, decoded in the engine's worker, so that a large picture never holds up the page.
async function openScenery(app, file) {
  const { store } = app;
  await app.started;
  const decoded = await app.engine.decodePicture(file);
  if (decoded.error !== undefined) { showMessage(store, `${decoded.error}; the scenery is kept`, true); return; }
  const { bytes, ...picture } = decoded.result;
  store.dispatch(pictureScenery(store.state.doc, picture, file.name, bytes, `scenery from ${file.name}`));
  showMessage(store, `Scenery from ${file.name}: ${picture.width} x ${picture.height} pixels, solid where opaque.`);
}
