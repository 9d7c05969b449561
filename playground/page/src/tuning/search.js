// One "Find settings" search, as the engine's tuning section describes it: every worker of the pool takes its
// share of each layer of candidates (a tuner for worker w of n), stepped a few tens of milliseconds at a time;
// at the end of a layer their parts are merged (mergeTuning, in the first worker), and the search goes on to the
// next layer only while the merge says it is not over; then every worker plays its share of the finishing round
// the merge names (the proposals' margins and clearances), and a last merge gives the answer. Stopping it, or its
// time bound, merges what the shares found so far. The main thread only sends messages and adds up counts, so the
// page stays free however long the search takes.

const STEP_MS = 60;
let nextSearchId = 1;

// The state of a search, as the panel and the map read it.
// object: the selected object searched for; group: the name of its group when the group is searched as one (null:
// the object alone); members: the objects tuned (the group's, or the object).
export function newSearch(object, { name, plugin }, basis, workers, group = null, members = [object]) {
  return {
    id: nextSearchId++, object, objectName: group === null ? name : `the group ${group}`, plugin, basis, workers, group, members,
    status: "starting", reason: null, error: null, stale: false,
    plan: null, layer: 0, tried: new Array(workers).fill(0), finishing: false,
    startedAt: performance.now(), steppingSince: null, deadline: Infinity, finishedAt: null,
    report: null, stopRequested: false,
  };
}

export function triedSoFar(search) {
  return search.tried.reduce((sum, n) => sum + n, 0);
}

// Tries a second since the shares began playing (making the workers and their tuners not counted).
export function triesPerSecond(search) {
  if (search.steppingSince === null) return 0;
  const seconds = ((search.finishedAt ?? performance.now()) - search.steppingSince) / 1000;
  return seconds > 0 ? triedSoFar(search) / seconds : 0;
}

// Runs `search` to its end on `workers` (the pool's), calling changed() whenever there is something new to show.
// source: { ports, object, options: { maxTries, maxSeconds } }: ports[k], the channel down which worker k gets its
// copy of the document.
export async function runSearch(search, workers, source, changed) {
  const { ports, object, options } = source;
  const finish = (status, fields = {}) => {
    Object.assign(search, { status, finishedAt: performance.now() }, fields);
    changed();
  };
  try {
    const started = await Promise.all(workers.map((worker, k) => worker.request({
      type: "tuneStart", searchId: search.id, port: ports[k], object, options: { ...options, worker: k, workers: workers.length },
    }, [ports[k]])));
    const refused = started.find(answer => answer.error !== undefined);
    if (refused) { finish("failed", { error: refused.error }); return; }
    search.plan = started[0].result.plan;
    search.members = search.plan.members ?? search.members;
    search.status = "searching";
    search.steppingSince = performance.now();
    search.deadline = search.startedAt + 1000 * (options.maxSeconds ?? search.plan.maxSeconds);
    changed();
    const merge = async parts => {
      const merged = await workers[0].request({ type: "tuneMerge", searchId: search.id, parts });
      if (merged.error !== undefined) throw new Error(merged.error);
      return merged.result;
    };
    for (;;) {
      const parts = await Promise.all(workers.map((worker, k) => shareOfLayer(search, worker, k, changed)));
      if (search.stopRequested) {
        const sofar = await Promise.all(workers.map(worker => worker.request({ type: "tunePart", searchId: search.id })));
        const failed = sofar.find(answer => answer.error !== undefined);
        if (failed) throw new Error(failed.error);
        finish("stopped", { report: await merge(sofar.map(answer => answer.result)) });
        return;
      }
      const report = await merge(parts);
      if (report.over && report.finishing) {
        const handed = await Promise.all(workers.map(worker => worker.request({
          type: "tuneFinish", searchId: search.id, found: report.finishing.found, layersDone: report.layersDone,
        })));
        const refusedFinish = handed.find(answer => answer.error !== undefined);
        if (refusedFinish) throw new Error(refusedFinish.error);
        search.finishing = true;
        changed();
        continue;
      }
      search.layer += 1;
      if (report.over) { finish("done", { report }); return; }
      search.report = report;
      changed();
    }
  } catch (error) {
    search.stopRequested = true;
    finish("failed", { error: error.message });
  } finally {
    for (const worker of workers) worker.request({ type: "tuneStop", searchId: search.id });
  }
}

// The worker's share of the current layer, or of the finishing round, step by step: its part at the end, or null
// once a stop is asked or the time bound is reached. The bound counts from the press, starting the workers
// included, but each worker takes its first step before it is held to it, so that a search on a slow or busy
// machine still answers with what it tried rather than with nothing.
async function shareOfLayer(search, worker, k, changed) {
  for (;;) {
    if (!search.stopRequested && search.tried[k] > 0 && performance.now() >= search.deadline) {
      search.stopRequested = true;
      search.reason = `the time bound of ${Math.round((search.deadline - search.startedAt) / 1000)} s`;
    }
    if (search.stopRequested) return null;
    const answer = await worker.request({ type: "tuneStep", searchId: search.id, ms: STEP_MS });
    if (answer.error !== undefined) {
      search.stopRequested = true;
      throw new Error(answer.error);
    }
    search.tried[k] = answer.result.tried;
    changed();
    if (answer.result.layerDone || answer.result.finished) return answer.result.part;
  }
}
