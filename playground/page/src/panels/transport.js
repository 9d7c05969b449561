// The header and the transport bar: title, undo and redo, the message, the offer of kept work or the keys, play, the frame
// slider and label, the engine's progress, and the map's tools, as the state has them.
import { frameSeconds, secondsText } from "../frame_time.js";
import { showValue } from "./dom.js";

const byId = id => document.getElementById(id);

export function renderHeader(state, history) {
  const title = state.doc?.level.title ?? "";
  const shownTitle = state.doc ? title || "Untitled level" : "";
  if (byId("title").textContent !== shownTitle) byId("title").textContent = shownTitle;
  const pageTitle = (title ? title + " · " : "") + "Movement playground";
  if (document.title !== pageTitle) document.title = pageTitle;
  const undo = byId("undo"), redo = byId("redo");
  undo.disabled = !history.canUndo();
  redo.disabled = !history.canRedo();
  undo.title = history.canUndo() ? `undo ${history.undoLabel()} (Ctrl+Z)` : "nothing to undo";
  redo.title = history.canRedo() ? `redo ${history.redoLabel()} (Ctrl+Shift+Z or Ctrl+Y)` : "nothing to redo";
  // The line of notices shows the message, else the offer of kept work, else the keys.
  const message = byId("message");
  const shown = state.session.message;
  message.hidden = !shown;
  if (shown) {
    if (message.textContent !== shown.text) message.textContent = shown.text;
    message.className = shown.error ? "error" : "";
  }
  const offer = state.session.offer;
  byId("offer").hidden = !offer || Boolean(shown);
  if (offer) byId("offer-text").textContent = `Work kept from ${offer.when}: "${offer.title}". Bring it back?`;
  byId("key-hint").hidden = Boolean(shown || offer);
}

export function renderTransport(state) {
  const { session, doc, engine } = state;
  const frames = doc.level.frames;
  const scrub = byId("scrub");
  if (scrub.max !== String(frames)) scrub.max = String(frames);
  if (scrub.value !== String(session.frame)) scrub.value = String(session.frame);
  const reached = engine.run ? engine.run.reached : -1;
  const waiting = session.frame > reached ? " · computing" : "";
  const seconds = frameSeconds(state);
  const time = seconds === null ? "" : ` (${secondsText(session.frame, seconds)})`;
  const label = `frame ${session.frame} / ${frames}${time}${waiting}`;
  if (byId("frame-label").textContent !== label) byId("frame-label").textContent = label;
  const play = byId("play");
  const glyph = session.playing ? "\u275A\u275A" : "\u25B6";
  if (play.textContent !== glyph) play.textContent = glyph;
  play.setAttribute("aria-label", session.playing ? "pause" : "play");
  const progress = engine.progress;
  byId("progress").hidden = !progress;
  if (progress) {
    const percent = Math.floor(100 * progress.reached / Math.max(1, progress.frames));
    byId("progress-bar").value = percent;
    byId("progress-text").textContent = `${progress.replacing ? "re-running" : "filling in"}: frame ${progress.reached} of ${progress.frames}`;
  }
  showValue(byId("speed"), String(session.speed));
  showValue(byId("trail"), String(session.trail));
  showValue(byId("follow"), session.follow, "checked");
  showValue(byId("cell"), String(session.cell));
  showValue(byId("show-grid"), session.showGrid, "checked");
  for (const radio of document.querySelectorAll("input[name=tool]")) showValue(radio, radio.value === session.tool, "checked");
  byId("map").style.cursor = session.tool === "select" ? "default" : "crosshair";
  const addPlugin = byId("add-plugin");
  if (addPlugin.options.length !== engine.plugins.length) {
    addPlugin.replaceChildren(...engine.plugins.map(({ plugin }) => new Option(plugin, plugin)));
  }
  showValue(addPlugin, session.addPlugin ?? engine.plugins[0]?.plugin ?? "");
}
