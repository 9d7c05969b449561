// The page's engine, off its main thread: this worker holds the engine (PlaygroundEngine, whose source comes
// before this file's in the worker), its copy of the page's document (document_copy.js), and answers the page's
// requests (common/protocol.js).
import { normalisedLevel } from "../common/level_shape.js";
import { DocumentCopy } from "./document_copy.js";
import { fillRegion } from "./flood_fill.js";
import { sceneryFromPng } from "./picture.js";
import { RunStream } from "./run_stream.js";
import { schedule } from "./scheduler.js";
import { tuningRequests } from "./tuning.js";

const streams = new Map();
const enginePromise = PlaygroundEngine.create();
let documentCopy = null;
// The levels loads read, by loadId, until the page makes each its document (at once, in the order loaded).
const loaded = new Map();

function post(message, transfer = []) {
  self.postMessage(message, transfer);
}

function answer(id, result) {
  if (result && result.error !== undefined) post({ id, error: result.error });
  else post({ id, result });
}

function reply(id, work) {
  try {
    answer(id, work());
  } catch (error) {
    post({ id, error: String(error?.message ?? error) });
  }
}

// reply() for work that may wait: the next message is handled once it is answered.
async function replyWhenDone(id, work) {
  try {
    answer(id, await work());
  } catch (error) {
    post({ id, error: String(error?.message ?? error) });
  }
}

const calls = {
  plugins: engine => engine.plugins(),
  properties: (engine, plugin, params) => engine.properties(plugin, params),
  setProperty: (engine, plugin, params, id, value) => engine.setProperty(plugin, params, id, value),
  jumpFigures: (engine, plugin, params) => engine.jumpFigures(plugin, params),
  jumpTargets: (engine, object, targets) => documentCopy.jumpTargets(object, targets),
  hostSettings: (engine, plugin, params, name) => engine.hostSettings(plugin, params, name),
  describe: engine => engine.describe(),
  levelText: (engine, options) => documentCopy.text(options),
};

// A level file's text or bytes, read by the engine's loader (its limits, its words, exactly as the command line
// reads it) and played to its first frame, as the parts of the page's document; the scenery's bytes are handed
// over, and so are the level's to the engine, which lets them go before it reads them.
function load(engine, { id, loadId, text, files }) {
  const opened = engine.load(text, { files, handOver: true });
  if (opened.error !== undefined) { post({ id, error: opened.error }); return; }
  const { level } = opened;
  const solid = level.scenery;
  loaded.set(loadId, { level, solid: solid.slice() });
  post({ id, result: { level: normalisedLevel(level.document()), scenery: { width: level.width, height: level.height, solid },
                       sceneryCell: level.sceneryCell || null } }, [solid.buffer]);
}

async function decodePicture(engine, { id, file, name }) {
  try {
    const picture = await sceneryFromPng(file, name, engine.describe().limits);
    post({ id, result: picture }, [picture.solid.buffer, picture.bytes.buffer]);
  } catch (error) {
    post({ id, error: String(error?.message ?? error) });
  }
}

// A document the worker loaded comes without its scenery's pixels, which the worker kept.
function edit(engine, { op, version, adopt }) {
  let adopted = null;
  if (adopt !== undefined) {
    const kept = loaded.get(adopt);
    if (!kept) throw new Error(`the level of load ${adopt} is gone`);
    loaded.delete(adopt);
    op.document.scenery.solid = kept.solid;
    adopted = kept.level;
  }
  documentCopy ??= new DocumentCopy(engine);
  documentCopy.edit(op, version, adopted);
}

function open(engine, message) {
  const opened = documentCopy.open(message.version, message.variant);
  if (opened.error !== undefined) return { error: opened.error };
  const { run } = opened;
  const stream = new RunStream(message.runId, run, message.priority ?? 0, message.shown ?? 0, post);
  streams.set(message.runId, stream);
  post({ id: message.id, result: { level: run.level } });
  stream.start();
  return null;
}

// An object's figures take many runs of the level: measured once the runs the page waits for have reached the frame
// it shows, before they fill in behind, on the document as it was asked about; superseded when it changed since.
const FIGURES_PRIORITY = 5;

function figures(message) {
  const version = documentCopy.version;
  const answer = reply => post({ id: message.id, ...reply });
  schedule({
    priority: () => FIGURES_PRIORITY,
    slice: () => {
      if (documentCopy.version !== version) answer({ superseded: true });
      else reply(message.id, () => documentCopy.objectFigures(...message.args));
      return false;
    },
    fail: error => answer({ error: String(error?.message ?? error) }),
  });
}

// The bucket's region around (x, y) in the document at `version`, its bytes handed over: superseded when the
// document changed since the page asked, for the page would then fill what it no longer shows.
function fill({ id, args: [x, y, version] }) {
  if (!documentCopy || documentCopy.version !== version) { post({ id, superseded: true }); return; }
  try {
    const region = fillRegion(documentCopy.doc.scenery, x, y);
    post({ id, result: region }, region ? [region.bytes.buffer] : []);
  } catch (error) {
    post({ id, error: String(error?.message ?? error) });
  }
}

// The document at `version`, a copy of its own down each port, its scenery's bytes handed over.
function shareDocument({ id, version, ports }) {
  const current = documentCopy?.version === version;
  for (const port of ports) {
    if (current) {
      const { level, scenery } = documentCopy.doc;
      const solid = scenery.solid.slice();
      port.postMessage({ level, scenery: { width: scenery.width, height: scenery.height, solid } }, [solid.buffer]);
    } else {
      port.postMessage({ error: `document version ${version} asked for, the engine's worker holds ${documentCopy?.version ?? "none"}` });
    }
    port.close();
  }
  post({ id, result: {} });
}

async function handle(message) {
  const engine = await enginePromise;
  switch (message.type) {
    case "call":
      if (message.method === "objectFigures") figures(message);
      else if (message.method === "fillRegion") fill(message);
      else reply(message.id, () => calls[message.method](engine, ...message.args));
      break;
    case "load":
      load(engine, message);
      break;
    case "picture":
      await decodePicture(engine, message);
      break;
    case "edit":
      edit(engine, message);
      break;
    case "open":
      try {
        const failed = open(engine, message);
        if (failed) post({ id: message.id, error: failed.error });
      } catch (error) {
        post({ id: message.id, error: String(error?.message ?? error) });
      }
      break;
    case "target":
      streams.get(message.runId)?.setTarget(message.frame);
      break;
    case "inspect": {
      const stream = streams.get(message.runId);
      if (!stream) { post({ id: message.id, superseded: true }); break; }
      stream.inspect(message.frame, message.object, message.channel ?? "inspector", answer => post({ id: message.id, ...answer }));
      break;
    }
    case "shareDocument":
      shareDocument(message);
      break;
    case "close":
      streams.get(message.runId)?.close();
      streams.delete(message.runId);
      break;
    default:
      if (Object.hasOwn(tuningRequests, message.type)) await replyWhenDone(message.id, () => tuningRequests[message.type](engine, message));
      else if (message.id !== undefined) post({ id: message.id, error: `no request ${message.type}` });
  }
}

// Messages are handled in the order they came, also while the engine is still starting; an edit the worker could
// not follow leaves its copy out of step with the page's, which only a reload mends.
let queue = Promise.resolve();
self.onmessage = event => {
  queue = queue.then(() => handle(event.data)).catch(error => post({ type: "crashed", error: String(error?.message ?? error) }));
};
