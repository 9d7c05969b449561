// The worker's work in slices: each job does a few milliseconds of work at a time, and between two slices the
// worker reads its messages, so that a newer request (an edit, a closed run) can supersede what is under way.

const SLICE_MS = 12;
const jobs = new Set();
let running = false;

// A zero-delay turn of the worker's event loop: timers are clamped after a few nested calls, messages are not.
const channel = new MessageChannel();
let resume = null;
channel.port1.onmessage = () => resume?.();
const nextTurn = () => new Promise(resolve => { resume = resolve; channel.port2.postMessage(0); });

// job: { priority() -> number, lower first; slice(deadline) -> true while it has more to do; fail(error) }.
// The first slice waits for the messages already sent, which may change what comes first.
export function schedule(job) {
  jobs.add(job);
  if (!running) run();
}

export function unschedule(job) {
  jobs.delete(job);
}

async function run() {
  running = true;
  while (jobs.size) {
    await nextTurn();
    let best = null;
    for (const job of jobs) if (!best || job.priority() < best.priority()) best = job;
    if (!best) break;
    let more = false;
    try {
      more = best.slice(performance.now() + SLICE_MS);
    } catch (error) {
      best.fail(error);
    }
    if (!more) jobs.delete(best);
  }
  running = false;
}
