// A clip: the map over a range of frames, recorded as WebM by the browser's own MediaRecorder from the canvas as
// the page draws it, one frame of the level a display frame, and downloaded as "<level>-frames-<from>-<to>.webm".
import { showMessage } from "../actions.js";
import { fileNameFor, saveFile } from "./level_file.js";

export const MAX_CLIP_FRAMES = 3600;
// Longer than this with no new frame computed, and the recording stops.
const STALL_MS = 15000;
const TYPES = ["video/webm;codecs=vp9", "video/webm;codecs=vp8", "video/webm"];

const nextFrame = () => new Promise(resolve => requestAnimationFrame(() => resolve()));

// Waits until the shown run has computed frame `frame`; false if it stalls.
async function computed(state, frame) {
  let since = performance.now(), reached = -1;
  for (;;) {
    const run = state.engine.run;
    if (run && run.reached >= frame && !state.engine.pending) return true;
    if (run && run.reached !== reached) { reached = run.reached; since = performance.now(); }
    if (performance.now() - since > STALL_MS) return false;
    await nextFrame();
  }
}

function rangeFault(from, to, frames) {
  if (!Number.isInteger(from) || !Number.isInteger(to)) return "The clip's frames must be whole numbers.";
  if (from < 0 || to > frames || from >= to) return `A clip runs from a frame to a later one, within 0 to ${frames}.`;
  if (to - from > MAX_CLIP_FRAMES) return `A clip holds at most ${MAX_CLIP_FRAMES} frames (${MAX_CLIP_FRAMES / 60} s).`;
  return null;
}

// Records frames from..to of the map and downloads the clip; resolves to the blob, or null after telling why not.
export async function exportClip(app, canvas, from, to) {
  const { store, state } = app;
  const fault = rangeFault(from, to, state.doc.level.frames);
  if (fault) { showMessage(store, fault, true); return null; }
  const type = globalThis.MediaRecorder && TYPES.find(candidate => MediaRecorder.isTypeSupported(candidate));
  if (!type || !canvas.captureStream) { showMessage(store, "This browser cannot record the map as a video.", true); return null; }
  if (state.session.clip) return null;
  const shownBefore = state.session.frame;
  store.update(s => { s.playing = false; s.frame = from; s.clip = { from, to, at: from }; });
  const chunks = [];
  let recorder = null;
  try {
    if (!(await computed(state, from))) throw new Error("the level's frames stopped coming");
    await nextFrame();
    const stream = canvas.captureStream(60);
    recorder = new MediaRecorder(stream, { mimeType: type });
    const stopped = new Promise(resolve => recorder.addEventListener("stop", resolve));
    recorder.addEventListener("dataavailable", event => { if (event.data.size) chunks.push(event.data); });
    recorder.start(250);
    for (let frame = from; frame <= to; ++frame) {
      store.update(s => { s.playing = false; s.frame = frame; s.clip = { from, to, at: frame }; });
      if (!(await computed(state, frame))) throw new Error("the level's frames stopped coming");
      await nextFrame();
    }
    recorder.stop();
    await stopped;
    for (const track of stream.getTracks()) track.stop();
    const blob = new Blob(chunks, { type: "video/webm" });
    if (!blob.size) throw new Error("the browser recorded nothing");
    const name = fileNameFor(state.doc.level.title, `-frames-${from}-${to}.webm`);
    saveFile(blob, name, blob.type);
    showMessage(store, `Saved ${name} (${to - from + 1} frames, ${(blob.size / 1024).toFixed(0)} KB).`);
    return blob;
  } catch (error) {
    if (recorder && recorder.state !== "inactive") recorder.stop();
    showMessage(store, `The clip could not be recorded: ${error.message}.`, true);
    return null;
  } finally {
    store.update(s => { s.clip = null; s.frame = shownBefore; });
  }
}
