// node tools/benchmark-tuning.mjs ENGINE.js WORKERS LEVEL OBJECT [MAX_TRIES]: one search for settings as the page
// runs it, the engine in WORKERS worker threads, each with its own instance and its share of the tries, merged at
// the end of each layer, then the finishing round, within the engine's default time bound. Prints {seconds, tried,
// triesPerSecond, proposals, closest, complete} as JSON.
import fs from 'node:fs';
import { createRequire } from 'node:module';
import { Worker, isMainThread, parentPort, workerData } from 'node:worker_threads';

const require = createRequire(import.meta.url);

if (isMainThread) {
  const [engineFile, workerText, levelFile, object, maxTriesText] = process.argv.slice(2);
  const workers = Number(workerText);
  const levelText = fs.readFileSync(levelFile, 'utf8');
  const options = { maxTries: Number(maxTriesText || 20000) };
  const engine = await require(engineFile).create();
  const pool = [];
  for (let worker = 0; worker < workers; ++worker) {
    pool.push(new Worker(new URL(import.meta.url), { workerData: { engineFile, levelText, object, options, worker, workers } }));
  }
  const ready = pool.map((w) => new Promise((resolve) => w.once('message', resolve)));
  await Promise.all(ready);
  const start = performance.now();
  const deadline = Date.now() + 1000 * engine.describe().limits.defaultMaxSeconds;
  const ask = (message) => Promise.all(pool.map((w) => {
    const answer = new Promise((resolve) => w.once('message', resolve));
    w.postMessage({ ...message, deadline });
    return answer;
  }));
  let report;
  for (let message = { type: 'play' }; ;) {
    const answers = await ask(message);
    report = engine.mergeTuning(levelText, object, options, answers.map((answer) => answer.part));
    if (report.error) throw new Error(report.error);
    if (answers.some((answer) => !answer.done)) break;  // the time bound
    if (report.over && !report.finishing) break;
    message = report.over ? { type: 'finish', found: report.finishing.found, layersDone: report.layersDone } : { type: 'play' };
  }
  const seconds = (performance.now() - start) / 1000;
  await Promise.all(pool.map((w) => w.terminate()));
  console.log(JSON.stringify({ seconds, tried: report.tried, triesPerSecond: report.tried / seconds,
                               proposals: report.proposals.length, closest: report.closest && report.closest.kind,
                               complete: report.complete }));
} else {
  const { engineFile, levelText, object, options, worker, workers } = workerData;
  const engine = await require(engineFile).create();
  const { tuner, error } = engine.tuner(levelText, object, { ...options, worker, workers });
  if (error) throw new Error(error);
  parentPort.postMessage('ready');
  parentPort.on('message', ({ type, found, layersDone, deadline }) => {
    if (type === 'finish') tuner.finish(found, layersDone);
    let progress;
    do progress = tuner.step(8);
    while (!progress.layerDone && !progress.finished && Date.now() < deadline);
    parentPort.postMessage({ part: tuner.part(), done: progress.layerDone || progress.finished });
  });
}
