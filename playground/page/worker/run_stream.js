// One run of a level, streamed to the page: frames from 0 in slices, the object on screen inspected as soon as
// the run reaches its frame, and a second run of the same level (the probe) for inspecting frames already passed,
// replayed in slices too, so that no request waits behind a long replay.
import { FIELDS_PER_OBJECT } from "../common/protocol.js";
import { schedule, unschedule } from "./scheduler.js";

// A report asked for and not yet given: answer({ result } | { error } | { superseded: true }) once.
class Asked {
  constructor(frame, object, answer) {
    Object.assign(this, { frame, object, answer });
  }
  give(reply) {
    this.answer?.(reply);
    this.answer = null;
  }
}

export class RunStream {
  // post(message, transfer) sends to the page; priority: lower streams first (the level itself before variants);
  // shown: the frame on screen, which the stream reaches ahead of work that waits for it.
  constructor(runId, run, priority, shown, post) {
    Object.assign(this, { runId, run, basePriority: priority, shown, post });
    this.count = run.level.objects.length;
    this.frames = run.level.frames;
    this.target = this.frames;
    // By channel (the inspector, a test): each asks one question at a time, and a newer one supersedes it.
    this.asked = new Map();
    this.probes = new Map();
    this.probeRuns = new Map();
    this.stepper = { priority: () => this.priority(), slice: deadline => this.slice(deadline), fail: error => this.fail(error) };
  }

  start() {
    this.sendFrames(0, [this.run.positions()], [this.run.insideSolid()]);
    schedule(this.stepper);
  }

  // Up to the frame on screen or asked about, the stream comes first; filling in behind it waits for other work.
  priority() {
    return this.basePriority + (this.asked.size || this.run.frame < this.shown ? 0 : 10);
  }

  setTarget(frame) {
    this.target = Math.max(this.run.frame, Math.min(this.frames, frame));
    if (this.run.frame < this.target) schedule(this.stepper);
    else { unschedule(this.stepper); this.stopped(); }
  }

  slice(deadline) {
    const batch = [], inside = [];
    const askedAt = frame => [...this.asked.values()].some(asked => asked.frame === frame);
    while (this.run.frame < this.target) {
      this.run.step();
      batch.push(this.run.positions());
      inside.push(this.run.insideSolid());
      if (askedAt(this.run.frame) || performance.now() >= deadline) break;
    }
    this.sendFrames(this.run.frame - batch.length + 1, batch, inside);
    for (const [channel, asked] of this.asked) {
      if (asked.frame !== this.run.frame) continue;
      asked.give({ result: this.run.inspect(asked.object) });
      this.asked.delete(channel);
    }
    if (this.run.frame < this.target) return true;
    this.stopped();
    return false;
  }

  stopped() {
    this.post({ type: "stopped", runId: this.runId, reached: this.run.frame, done: this.run.frame >= this.frames });
  }

  // inside: for each frame of the batch, one byte an object, 1 where it is inside solid scenery.
  sendFrames(from, batch, inside) {
    if (!batch.length) return;
    const size = this.count * FIELDS_PER_OBJECT;
    const positions = new Int32Array(batch.length * size);
    batch.forEach((frame, k) => positions.set(frame, k * size));
    const insideSolid = new Uint8Array(batch.length * this.count);
    inside.forEach((frame, k) => insideSolid.set(frame, k * this.count));
    this.post({ type: "frames", runId: this.runId, from, count: batch.length, positions, insideSolid },
              [positions.buffer, insideSolid.buffer]);
  }

  fail(error) {
    this.post({ type: "failed", runId: this.runId, error: String(error?.message ?? error) });
  }

  // The report of `object` at `frame`: at once when the stream is there, when it gets there if the frame lies
  // ahead (the stream goes on to it), else from the channel's probe. A newer question on a channel supersedes
  // the older one.
  inspect(frame, object, channel, answer) {
    frame = Math.max(0, Math.min(this.frames, frame));
    if (!(object >= 0 && object < this.count)) { answer({ error: `no object ${object}` }); return; }
    this.withdraw(channel);
    if (frame === this.run.frame) { answer({ result: this.run.inspect(object) }); return; }
    if (frame > this.run.frame) {
      this.asked.set(channel, new Asked(frame, object, answer));
      if (frame > this.target) this.setTarget(frame);
      return;
    }
    const probe = new Probe(this, channel, new Asked(frame, object, answer));
    this.probes.set(channel, probe);
    schedule(probe);
  }

  withdraw(channel) {
    this.asked.get(channel)?.give({ superseded: true });
    this.asked.delete(channel);
    const probe = this.probes.get(channel);
    if (probe) { probe.asked.give({ superseded: true }); unschedule(probe); this.probes.delete(channel); }
  }

  probeRun(channel) {
    if (!this.probeRuns.has(channel)) {
      const copied = this.run.copy();
      if (copied.error) throw new Error(copied.error);
      this.probeRuns.set(channel, copied.run);
    }
    return this.probeRuns.get(channel);
  }

  close() {
    unschedule(this.stepper);
    for (const channel of [...this.asked.keys(), ...this.probes.keys()]) this.withdraw(channel);
    this.run.close();
    for (const run of this.probeRuns.values()) run.close();
  }
}

// Replays the stream's level to a frame already passed, a slice at a time.
class Probe {
  constructor(stream, channel, asked) {
    Object.assign(this, { stream, channel, asked });
  }
  priority() { return -1; }
  slice(deadline) {
    const run = this.stream.probeRun(this.channel);
    if (run.frame > this.asked.frame) run.seek(0);
    while (run.frame < this.asked.frame && performance.now() < deadline) run.step();
    if (run.frame < this.asked.frame) return true;
    this.asked.give({ result: run.inspect(this.asked.object) });
    this.stream.probes.delete(this.channel);
    return false;
  }
  fail(error) {
    this.asked.give({ error: String(error?.message ?? error) });
    this.stream.probes.delete(this.channel);
  }
}
