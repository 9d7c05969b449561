// A run's frames as they stream in from the engine: x, y, dir, speed, anim of every object, frame after frame,
// kept so that trails, scrubbing and playing read them at no cost; and where each object is inside solid scenery,
// as spans of frames, so that marking them costs nothing per frame drawn.
import { FIELDS_PER_OBJECT } from "../common/protocol.js";

export class RunFrames {
  constructor(runId, version) {
    this.runId = runId;
    this.version = version;
    this.level = null;
    this.count = 0;
    this.frames = 0;
    this.positions = new Int32Array(0);
    // By object: [first, last] frames, in order, in which it is inside solid scenery.
    this.insideSpans = [];
    this.reached = -1;
    this.done = false;
    this.stopped = false;
    this.error = null;
    this.startedAt = performance.now();
  }

  // level: the run's description (every object's box and full params, the scenery's size).
  opened(level) {
    this.level = level;
    this.count = level.objects.length;
    this.frames = level.frames;
    this.positions = new Int32Array((this.frames + 1) * this.count * FIELDS_PER_OBJECT);
    this.insideSpans = Array.from({ length: this.count }, () => []);
  }

  receive(message) {
    if (message.type === "frames") {
      this.positions.set(message.positions, message.from * this.count * FIELDS_PER_OBJECT);
      this.receiveInside(message.from, message.count, message.insideSolid);
      this.reached = Math.max(this.reached, message.from + message.count - 1);
      this.stopped = false;
    } else if (message.type === "stopped") {
      this.stopped = true;
      this.done = message.done;
    } else if (message.type === "failed") {
      this.error = message.error;
      this.stopped = true;
    }
  }

  // Frames come in order from 0; one sent again (a stream resumed) changes nothing already known.
  receiveInside(from, count, inside) {
    for (let k = 0; k < count; ++k) {
      const frame = from + k;
      if (frame <= this.reached) continue;
      for (let i = 0; i < this.count; ++i) {
        if (!inside[k * this.count + i]) continue;
        const spans = this.insideSpans[i];
        const last = spans[spans.length - 1];
        if (last && last[1] === frame - 1) last[1] = frame;
        else spans.push([frame, frame]);
      }
    }
  }

  // Whether `object` is inside solid scenery at `frame` (one that has arrived).
  insideAt(frame, object) {
    return this.insideSpans[object]?.some(([first, last]) => first <= frame && frame <= last) ?? false;
  }

  // The frame at most `frame` that has arrived.
  clamp(frame) {
    return Math.max(0, Math.min(frame, this.reached));
  }

  x(frame, object) { return this.positions[(frame * this.count + object) * FIELDS_PER_OBJECT]; }
  y(frame, object) { return this.positions[(frame * this.count + object) * FIELDS_PER_OBJECT + 1]; }
  at(frame, object) {
    const base = (frame * this.count + object) * FIELDS_PER_OBJECT;
    const p = this.positions;
    return { x: p[base], y: p[base + 1], dir: p[base + 2], speed: p[base + 3], anim: p[base + 4] };
  }
}
