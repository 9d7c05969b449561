// The search's workers: one Web Worker a core but one (navigator.hardwareConcurrency less the core the page itself
// needs to stay responsive while every worker is busy), each made from the same text as
// the engine's worker and so holding an engine instance of its own (no SharedArrayBuffer in a page opened from a
// file: each share of the search is a worker of its own). They are made when a search first needs them and let
// go after a minute without one, so that an idle page does not keep an engine a core.

const IDLE_MS = 60000;
// The engine takes at most 256 workers to a search; past a few dozen, more instances only cost memory.
const MOST_WORKERS = 32;

export function poolSize() {
  return Math.max(1, Math.min(MOST_WORKERS, (navigator.hardwareConcurrency || 4) - 1));
}

class SearchWorker {
  constructor(url, onCrash) {
    this.worker = new Worker(url);
    this.nextId = 1;
    this.waiting = new Map();
    this.worker.onmessage = event => this.received(event.data);
    this.worker.onerror = event => {
      event.preventDefault();
      this.crashed(event.message || "a search worker stopped");
      onCrash();
    };
  }

  received(message) {
    if (message.type === "crashed") { this.crashed(message.error); return; }
    const waiting = this.waiting.get(message.id);
    if (!waiting) return;
    this.waiting.delete(message.id);
    waiting(message.error !== undefined ? { error: message.error } : { result: message.result });
  }

  crashed(error) {
    for (const waiting of this.waiting.values()) waiting({ error });
    this.waiting.clear();
  }

  // Resolves to { result } or { error }; never rejects. transfer: the buffers handed over with the message.
  request(message, transfer = []) {
    const id = this.nextId++;
    return new Promise(resolve => {
      this.waiting.set(id, resolve);
      this.worker.postMessage({ ...message, id }, transfer);
    });
  }

  terminate() {
    this.crashed("the search's workers were let go");
    this.worker.terminate();
  }
}

export class WorkerPool {
  // source: the engine's JavaScript followed by the worker's own, as the engine's worker is made from.
  constructor(source) {
    this.source = source;
    this.workers = null;
    this.idleTimer = 0;
  }

  // The workers, made if need be; the pool stays while it is in use (until idle() is called).
  take() {
    clearTimeout(this.idleTimer);
    if (!this.workers) {
      const url = URL.createObjectURL(new Blob([this.source], { type: "text/javascript" }));
      this.workers = Array.from({ length: poolSize() }, () => new SearchWorker(url, () => this.letGo()));
      URL.revokeObjectURL(url);
    }
    return this.workers;
  }

  idle() {
    clearTimeout(this.idleTimer);
    this.idleTimer = setTimeout(() => this.letGo(), IDLE_MS);
  }

  letGo() {
    clearTimeout(this.idleTimer);
    for (const worker of this.workers ?? []) worker.terminate();
    this.workers = null;
  }
}
