// A search worker's side of "Find settings": its share of one search (the engine's tuner for worker w of n),
// stepped a few tens of milliseconds at a time, so that the page hears its progress and can stop it between two
// steps, then its share of the finishing round; and the merge of every worker's parts (common/protocol.js).

const tuners = new Map();
// Tries a step call takes at first; it then doubles or halves to last about TARGET_CALL_MS.
const FIRST_BATCH = 1, TARGET_CALL_MS = 5, MOST_BATCH = 4096;

function entryOf(searchId) {
  const entry = tuners.get(searchId);
  if (!entry) throw new Error(`no search ${searchId} in this worker`);
  return entry;
}

function stop(searchId) {
  tuners.get(searchId)?.tuner.close();
  tuners.delete(searchId);
}

export const tuningRequests = {
  // The page's document comes down `port` from the engine's worker, as that worker holds it, and is built into the
  // engine's level as that worker builds it; the tuner keeps its own copy of it.
  async tuneStart(engine, { searchId, port, object, options }) {
    stop(searchId);
    const shared = await new Promise(resolve => { port.onmessage = ({ data }) => resolve(data); });
    port.close();
    if (shared.error !== undefined) return shared;
    const made = engine.editableLevel(shared.level, shared.scenery);
    if (made.error !== undefined) return { error: made.error };
    let opened;
    try {
      opened = made.level.tuner(object, options);
    } finally {
      made.level.close();
    }
    if (opened.error) return { error: opened.error };
    tuners.set(searchId, { tuner: opened.tuner, batch: FIRST_BATCH });
    return { plan: opened.tuner.plan };
  },

  // Plays the share for about `ms` or to the end of its layer, or of its finishing round: { tried, layer,
  // layerDone, finished, done, part (at either end) }.
  tuneStep(engine, { searchId, ms }) {
    const entry = entryOf(searchId);
    const deadline = performance.now() + ms;
    let progress;
    do {
      const began = performance.now();
      progress = entry.tuner.step(entry.batch);
      if (progress.error) return progress;
      const took = performance.now() - began;
      if (took < TARGET_CALL_MS / 2) entry.batch = Math.min(MOST_BATCH, entry.batch * 2);
      else if (took > TARGET_CALL_MS * 2) entry.batch = Math.max(1, entry.batch >> 1);
    } while (!progress.layerDone && !progress.finished && performance.now() < deadline);
    if (progress.layerDone || progress.finished) progress.part = entry.tuner.part();
    return progress;
  },

  // Its share of the finishing round of the merged part `found`: { plays }.
  tuneFinish(engine, { searchId, found, layersDone }) {
    return entryOf(searchId).tuner.finish(found, layersDone);
  },

  tunePart(engine, { searchId }) {
    return entryOf(searchId).tuner.part();
  },

  tuneMerge(engine, { searchId, parts }) {
    return entryOf(searchId).tuner.merge(parts);
  },

  tuneStop(engine, { searchId }) {
    stop(searchId);
    return {};
  },
};
