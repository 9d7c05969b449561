// The page's one way to the engine: a Web Worker made from the engine's source, which the page carries as text
// (so that it opens from the file system with nothing fetched), and the requests of common/protocol.js.

export class EngineClient {
  // workerSource: the engine's JavaScript followed by the worker's own.
  constructor(workerSource) {
    const url = URL.createObjectURL(new Blob([workerSource], { type: "text/javascript" }));
    this.worker = new Worker(url);
    URL.revokeObjectURL(url);
    this.nextId = 1;
    this.waiting = new Map();
    this.runListeners = new Map();
    this.onCrash = () => {};
    this.worker.onmessage = event => this.received(event.data);
    this.worker.onerror = event => this.crashed(event.message || "the engine's worker stopped");
  }

  received(message) {
    if (message.id !== undefined) {
      const waiting = this.waiting.get(message.id);
      this.waiting.delete(message.id);
      if (!waiting) return;
      if (message.superseded) waiting.resolve({ superseded: true });
      else if (message.error !== undefined) waiting.resolve({ error: message.error });
      else waiting.resolve({ result: message.result });
      return;
    }
    if (message.type === "crashed") { this.crashed(message.error); return; }
    this.runListeners.get(message.runId)?.(message);
  }

  crashed(error) {
    for (const waiting of this.waiting.values()) waiting.resolve({ error });
    this.waiting.clear();
    this.onCrash(error);
  }

  // Resolves to { result } | { error } | { superseded: true }; never rejects.
  request(message, transfer = []) {
    const id = this.nextId++;
    return new Promise(resolve => {
      this.waiting.set(id, { resolve });
      this.worker.postMessage({ ...message, id }, transfer);
    });
  }

  send(message, transfer = []) {
    this.worker.postMessage(message, transfer);
  }

  call(method, ...args) {
    return this.request({ type: "call", method, args });
  }

  // A level file's text or bytes as the parts of a document, read in the worker: { result: { level, scenery,
  // sceneryCell } } | { error }. loadId: what an edit making it the document adopts. Bytes are handed over.
  load(loadId, text, files) {
    return this.request({ type: "load", loadId, text, files }, text instanceof Uint8Array ? [text.buffer] : []);
  }

  // A PNG file decoded in the worker: { result: { width, height, solid, bytes } } | { error }.
  decodePicture(file, name = file.name) {
    return this.request({ type: "picture", file, name });
  }

  // An operation the page applied to its document, which made version `version`. A paint's bytes, copied into the
  // document and kept nowhere else, are handed over rather than copied; the document's own arrays are copied, but
  // for a document the worker loaded itself (adopt: its loadId), whose scenery's pixels it has already.
  edit(op, version, adopt) {
    const handed = [];
    const collect = step => {
      if (step.kind === "paint" && step.bytes) handed.push(step.bytes.buffer);
      else if (step.kind === "batch") step.ops.forEach(collect);
    };
    collect(op);
    const sent = adopt === undefined ? op : { ...op, document: { ...op.document, scenery: { ...op.document.scenery, solid: null } } };
    this.send({ type: "edit", op: sent, version, adopt }, handed);
  }

  // Sends a copy of the document at `version` down each port (a search worker's channel), from the worker's own copy,
  // so that the page copies no scenery: each port gets { level, scenery } or { error }.
  shareDocument(version, ports) {
    return this.request({ type: "shareDocument", version, ports }, ports);
  }

  // Opens a run of the document at `version` (with variant { object, params }, that object's params replaced) and
  // streams it, up to frame `shown` ahead of other work: onMessage gets its frames, stopped and failed messages
  // (common/protocol.js).
  open(runId, version, variant, priority, shown, onMessage) {
    this.runListeners.set(runId, onMessage);
    return this.request({ type: "open", runId, version, variant, priority, shown });
  }

  setTarget(runId, frame) {
    this.send({ type: "target", runId, frame });
  }

  // channel: who asks ("inspector" unless given); a newer question on a channel supersedes an older one.
  inspect(runId, frame, object, channel = "inspector") {
    return this.request({ type: "inspect", runId, frame, object, channel });
  }

  close(runId) {
    this.runListeners.delete(runId);
    this.send({ type: "close", runId });
  }
}
