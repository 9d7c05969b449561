// The page's engine, off its main thread: this worker holds the engine (PlaygroundEngine, whose source comes
// before this file's in the worker) and answers the page's requests (common/protocol.js).
import { normalisedLevel } from "../common/level_shape.js";
import { RunStream } from "./run_stream.js";
import { patchScenery, replaceScenery, textOf } from "./scenery_store.js";
import { tuningRequests } from "./tuning.js";

const streams = new Map();
const enginePromise = PlaygroundEngine.create();

function post(message, transfer = []) {
  self.postMessage(message, transfer);
}

function reply(id, work) {
  try {
    const result = work();
    if (result && result.error !== undefined) post({ id, error: result.error });
    else post({ id, result });
  } catch (error) {
    post({ id, error: String(error?.message ?? error) });
  }
}

const calls = {
  plugins: engine => engine.plugins(),
  properties: (engine, plugin, params) => engine.properties(plugin, params),
  setProperty: (engine, plugin, params, id, value) => engine.setProperty(plugin, params, id, value),
  jumpFigures: (engine, plugin, params) => engine.jumpFigures(plugin, params),
  objectFigures: (engine, source, object) =>
    engine.objectFigures(textOf(source.level, source.sceneryFromBytes, source.cell), object, { files: source.files }),
  jumpTargets: (engine, source, object, targets) =>
    engine.jumpTargets(textOf(source.level, source.sceneryFromBytes, source.cell), object, targets, { files: source.files }),
  hostSettings: (engine, plugin, params, name) => engine.hostSettings(plugin, params, name),
  describe: engine => engine.describe(),
  levelText: (engine, level, fromBytes, cell) => textOf(level, fromBytes, cell),
};

// A level file's text or bytes, which the loader has taken, as the page's document: parsed here, so that a large
// file never holds up the page.
function parse(text) {
  let parsed;
  try {
    parsed = JSON.parse(typeof text === "string" ? text : new TextDecoder().decode(text));
  } catch (error) {
    return { error: `not a level file (${error.message})` };
  }
  try {
    return { level: normalisedLevel(parsed) };
  } catch (error) {
    return { error: `not a level file (${error.message})` };
  }
}

function open(engine, message) {
  const text = message.text ?? textOf(message.level, message.sceneryFromBytes, message.cell);
  const files = message.files ?? {};
  const opened = engine.open(text, { files });
  if (opened.error) return { error: opened.error };
  const run = opened.run;
  const stream = new RunStream(engine, message.runId, text, files, run, message.priority ?? 0, post);
  streams.set(message.runId, stream);
  const answer = { level: run.level };
  // A level opened from its text brings its own scenery, which becomes the document's.
  if (message.text !== undefined) {
    const bytes = run.scenery;
    replaceScenery(run.level.width, run.level.height, bytes.slice());
    answer.scenery = bytes;
  }
  post({ id: message.id, result: answer }, answer.scenery ? [answer.scenery.buffer] : []);
  stream.start();
  return null;
}

async function handle(message) {
  const engine = await enginePromise;
  switch (message.type) {
    case "call":
      reply(message.id, () => calls[message.method](engine, ...message.args));
      break;
    case "parse":
      reply(message.id, () => parse(message.text));
      break;
    case "scenery":
      replaceScenery(message.width, message.height, message.bytes);
      break;
    case "patch":
      patchScenery(message.x, message.y, message.width, message.height, message.bytes);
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
    case "close":
      streams.get(message.runId)?.close();
      streams.delete(message.runId);
      break;
    default:
      if (Object.hasOwn(tuningRequests, message.type)) reply(message.id, () => tuningRequests[message.type](engine, message));
      else if (message.id !== undefined) post({ id: message.id, error: `no request ${message.type}` });
  }
}

// Messages are handled in the order they came, also while the engine is still starting.
let queue = Promise.resolve();
self.onmessage = event => {
  queue = queue.then(() => handle(event.data)).catch(error => post({ type: "crashed", error: String(error?.message ?? error) }));
};
