// One engine run of a level, with every frame's positions kept as it goes so that trails and scrubbing back cost
// nothing; the run itself only replays when the inspector needs an earlier frame.

class Simulation {
  // `files`: the pictures the level names, by name, as bytes.
  constructor(engine, text, files = {}) {
    const opened = engine.open(text, { files });
    if (opened.error) throw new Error(opened.error);
    this.run = opened.run;
    this.level = this.run.level;
    this.count = this.level.objects.length;
    this.frames = this.level.frames;
    // x, y, dir, speed, anim of every object, frame after frame; grown as frames are reached.
    this.positions = new Int32Array((this.frames + 1) * this.count * 5);
    this.reached = 0;
    this.positions.set(this.run.positions(), 0);
  }

  close() {
    this.run.close();
  }

  // Plays forward to `frame` (at most the level's end), keeping positions; returns the frame reached.
  advanceTo(frame) {
    const target = Math.min(frame, this.frames);
    if (this.run.frame > this.reached) this.reached = this.run.frame;
    if (this.run.frame !== this.reached && target > this.reached) this.run.seek(this.reached);
    while (this.reached < target) {
      if (!this.run.step()) break;
      this.reached = this.run.frame;
      this.positions.set(this.run.positions(), this.reached * this.count * 5);
    }
    return Math.min(target, this.reached);
  }

  // The run itself at `frame`, for the inspector.
  runAt(frame) {
    this.advanceTo(frame);
    if (this.run.frame !== frame) this.run.seek(frame);
    return this.run;
  }

  at(frame, object) {
    const base = (frame * this.count + object) * 5;
    const p = this.positions;
    return { x: p[base], y: p[base + 1], dir: p[base + 2], speed: p[base + 3], anim: p[base + 4] };
  }

  x(frame, object) { return this.positions[(frame * this.count + object) * 5]; }
  y(frame, object) { return this.positions[(frame * this.count + object) * 5 + 1]; }
}
