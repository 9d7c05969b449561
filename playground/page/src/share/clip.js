// A clip: the map over a range of frames as a WebM video at the game's speed. Each level frame is drawn, then
// encoded (WebCodecs' VideoEncoder) as one video frame whose timestamp and duration are the level's own, a frame
// lasting timerCoef / 60 s, so the video plays as the game would run however fast or slowly the page draws it;
// the frames are muxed into WebM with the duration in its header, and downloaded as
// "<level>-frames-<from>-<to>.webm".
import { ArrayBufferTarget, Muxer } from "webm-muxer";
import { showMessage } from "../actions.js";
import { frameSeconds, secondsText } from "../frame_time.js";
import { fileNameFor, saveFile } from "./level_file.js";
import { setWebmDuration } from "./webm_duration.js";

export const MAX_CLIP_FRAMES = 3600;
// Longer than this with no new frame computed, and the recording stops.
const STALL_MS = 15000;
// The file counts time in milliseconds: shorter frames would share a timestamp.
const SHORTEST_FRAME_SECONDS = 0.001;
// The encoders tried, best first, with the muxer's name for each.
const CODECS = [{ codec: "vp09.00.10.08", track: "V_VP9" }, { codec: "vp8", track: "V_VP8" }];
const BITS_PER_SECOND = 4e6;
// A key frame this often, so that a player can seek in the clip.
const KEY_FRAME_SECONDS = 2;
// Frames the encoder may hold before the next is drawn, so that a slow encoder never piles up pictures.
const MOST_QUEUED = 4;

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

function rangeFault(from, to, frames, seconds) {
  if (!Number.isInteger(from) || !Number.isInteger(to)) return "The clip's frames must be whole numbers.";
  if (from < 0 || to > frames || from >= to) return `A clip runs from a frame to a later one, within 0 to ${frames}.`;
  if (to - from > MAX_CLIP_FRAMES) {
    const time = seconds === null ? "" : ` (${secondsText(MAX_CLIP_FRAMES, seconds)} at this level's rate)`;
    return `A clip holds at most ${MAX_CLIP_FRAMES} frames${time}.`;
  }
  return null;
}

// Why a video cannot hold frames of `seconds` each, or null when it can.
function rateFault(seconds) {
  if (seconds >= SHORTEST_FRAME_SECONDS) return null;
  if (!(seconds > 0)) return "at a timer coefficient of 0 a frame takes no time, so a video of it would last no time";
  return `its frames last ${(seconds * 1000).toFixed(3)} ms, and a video's frames at least 1 ms (a timer coefficient of at least 0.06)`;
}

async function supportedCodec(width, height, framerate) {
  for (const { codec, track } of CODECS) {
    const config = { codec, width, height, framerate, bitrate: BITS_PER_SECOND };
    if ((await VideoEncoder.isConfigSupported(config)).supported) return { config, track };
  }
  return null;
}

// Shows frames from..to on the map one by one, each encoded once it is drawn; resolves to the WebM bytes.
async function encodeFrames(store, canvas, from, to, seconds) {
  const { state } = store;
  // Even sides, which every encoder takes; the map is drawn into it, so a resized window changes nothing.
  const width = Math.max(2, canvas.width & ~1), height = Math.max(2, canvas.height & ~1);
  const picture = new OffscreenCanvas(width, height);
  const context = picture.getContext("2d");
  const codec = await supportedCodec(width, height, 1 / seconds);
  if (!codec) throw new Error("this browser encodes no VP9 or VP8 video");
  const muxer = new Muxer({ target: new ArrayBufferTarget(), video: { codec: codec.track, width, height, frameRate: 1 / seconds } });
  let failure = null;
  const encoder = new VideoEncoder({ output: (chunk, meta) => muxer.addVideoChunk(chunk, meta), error: error => { failure = error; } });
  try {
    encoder.configure(codec.config);
    const keyEvery = Math.max(1, Math.round(KEY_FRAME_SECONDS / seconds));
    const micros = k => Math.round(k * seconds * 1e6);
    for (let frame = from; frame <= to; ++frame) {
      store.update(s => { s.playing = false; s.frame = frame; s.clip = { from, to, at: frame }; });
      if (!(await computed(state, frame))) throw new Error("the level's frames stopped coming");
      await nextFrame();
      const k = frame - from;
      context.drawImage(canvas, 0, 0, width, height);
      const videoFrame = new VideoFrame(picture, { timestamp: micros(k), duration: micros(k + 1) - micros(k) });
      encoder.encode(videoFrame, { keyFrame: k % keyEvery === 0 });
      videoFrame.close();
      while (encoder.encodeQueueSize > MOST_QUEUED && !failure) await new Promise(resolve => encoder.addEventListener("dequeue", resolve, { once: true }));
      if (failure) throw failure;
    }
    await encoder.flush();
    if (failure) throw failure;
  } finally {
    if (encoder.state !== "closed") encoder.close();
  }
  muxer.finalize();
  const { buffer } = muxer.target;
  setWebmDuration(buffer, (to - from + 1) * seconds * 1000);
  return buffer;
}

// Records frames from..to of the map and downloads the clip; resolves to the blob, or null after telling why not.
export async function exportClip(app, canvas, from, to) {
  const { store, state } = app;
  const fault = rangeFault(from, to, state.doc.level.frames, frameSeconds(state));
  if (fault) { showMessage(store, fault, true); return null; }
  if (!globalThis.VideoEncoder || !globalThis.OffscreenCanvas) {
    showMessage(store, "This browser cannot encode a video frame by frame (it lacks WebCodecs).", true);
    return null;
  }
  if (state.session.clip) return null;
  const shownBefore = state.session.frame;
  store.update(s => { s.playing = false; s.frame = from; s.clip = { from, to, at: from }; });
  try {
    if (!(await computed(state, from))) throw new Error("the level's frames stopped coming");
    const seconds = frameSeconds(state);
    const unfit = rateFault(seconds);
    if (unfit) throw new Error(unfit);
    const blob = new Blob([await encodeFrames(store, canvas, from, to, seconds)], { type: "video/webm" });
    const name = fileNameFor(state.doc.level.title, `-frames-${from}-${to}.webm`);
    saveFile(blob, name, blob.type);
    const frames = to - from + 1;
    showMessage(store, `Saved ${name} (${frames} frames, ${secondsText(frames, seconds)} at ${Math.round(10 / seconds) / 10} frames a second, ` +
                       `${(blob.size / 1024).toFixed(0)} KB).`);
    return blob;
  } catch (error) {
    showMessage(store, `The clip could not be recorded: ${error.message}.`, true);
    return null;
  } finally {
    store.update(s => { s.clip = null; s.frame = shownBefore; });
  }
}
