// A search's answer checked from the outside, in JavaScript: each run a proposal's proof names, as a level of its
// own (its seed in place of the level's own, a start set of one direction in place of an object's), and what a
// run's frames miss of every object's goals and of the rule on solid scenery, judged here from the frames alone.

// The level with the entry's settings (a proposal, a "sometimes" entry or the closest try) for its object or every
// member of its group; and the tuned objects.
export function settled(level, report, entry) {
  const copy = structuredClone(level);
  const members = entry.members ?? [{ object: report.object, params: entry.params }];
  for (const member of members) copy.objects[member.object].params = member.params;
  return { level: copy, tuned: members.map((member) => member.object) };
}

// Each run of the entry's proof as a level.
export function runLevels(level, report, entry) {
  const { level: base } = settled(level, report, entry);
  const keys = Object.fromEntries(entry.proof.startDirections.map((start) => [start.object, start.key]));
  return entry.proof.runs.map((run) => {
    const one = structuredClone(base);
    if (run.seed !== null) one.seed = run.seed;
    for (const start of run.starts) one.objects[start.object].params = { ...one.objects[start.object].params, [keys[start.object]]: [start.direction] };
    return one;
  });
}

// [first, last] frames of each stretch of truthy flags, a flag a frame.
export function spansOf(flags) {
  const spans = [];
  flags.forEach((flag, f) => {
    if (!flag) return;
    const last = spans[spans.length - 1];
    if (last && last[1] === f - 1) last[1] = f; else spans.push([f, f]);
  });
  return spans;
}

// Whether pixel (x, y) of a --data's scenery is solid; the map's outside is free.
export function solidOf(data) {
  const rows = data.scenery.map((runs) => {
    const row = [];
    let solid = false;
    for (const n of runs) { for (let i = 0; i < n; ++i) row.push(solid); solid = !solid; }
    return row;
  });
  return (x, y) => y >= 0 && y < rows.length && x >= 0 && x < rows[y].length && rows[y][x];
}

// Frame by frame, whether object i is inside solid scenery by the rule a search keeps tuned objects to: its box
// more than one pixel deep in solid, or covering solid at the end of more than two frames in a row.
export function insideFrames(data, i) {
  const solid = solidOf(data);
  const [w, h, hx, hy] = data.objects[i].box;
  const covers = (x, y, inner) => {
    for (let py = y - hy + inner; py < y - hy + h - inner; ++py) for (let px = x - hx + inner; px < x - hx + w - inner; ++px) if (solid(px, py)) return true;
    return false;
  };
  let overlapping = 0;
  return data.frames.map((frame) => {
    const { x, y } = frame[i];
    overlapping = covers(x, y, 0) ? overlapping + 1 : 0;
    return overlapping > 2 || (overlapping > 0 && w > 2 && h > 2 && covers(x, y, 1)) ? 1 : 0;
  });
}

// What the level misses, from its --data: ["objects[0] goal 1", "objects[0] inside solid at frame 77"]. keptOut:
// the objects that must keep out of solid (the tuned ones that are no ghosts).
export function missed(level, data, keptOut) {
  const solid = solidOf(data);
  const found = [];
  level.objects.forEach((object, i) => {
    const goals = [...(object.goals ?? []), ...((level.groups ?? {})[object.group]?.goals ?? [])];
    const [w, h, hx, hy] = data.objects[i].box;
    const covers = (x, y) => {
      for (let py = y - hy; py < y - hy + h; ++py) for (let px = x - hx; px < x - hx + w; ++px) if (solid(px, py)) return true;
      return false;
    };
    const places = data.frames.map((frame) => [frame[i].x, frame[i].y]);
    const inside = (r, [x, y]) => x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
    goals.forEach((goal, g) => {
      const kind = ['reach', 'avoid', 'stayIn', 'onGround', 'keepMoving', 'stayInLevel'].find((k) => k in goal);
      let ok;
      if (kind === 'reach') ok = places.some((p, f) => f >= (goal.from ?? 0) && f <= (goal.by ?? places.length - 1) && inside(goal.reach, p));
      else if (kind === 'avoid') ok = !places.some((p) => inside(goal.avoid, p));
      else if (kind === 'stayIn') ok = places.every((p) => inside(goal.stayIn, p));
      else if (kind === 'stayInLevel') ok = places.every((p) => inside({ x: 0, y: 0, width: data.width, height: data.height }, p));
      else if (kind === 'onGround') {
        const [first, last] = Array.isArray(goal.onGround) ? goal.onGround : [goal.onGround, goal.onGround];
        ok = places.every(([x, y], f) => f < first || f > last || covers(x, y + 1));
      } else {
        let still = 0;
        ok = places.every((p, f) => (still = f > 0 && p[0] === places[f - 1][0] && p[1] === places[f - 1][1] ? still + 1 : 0) <= goal.keepMoving);
      }
      if (!ok) found.push(`objects[${i}] goal ${g}`);
    });
    if (keptOut.includes(i) && !object.ghost) {
      const at = insideFrames(data, i).indexOf(1);
      if (at >= 0) found.push(`objects[${i}] inside solid at frame ${at}`);
    }
  });
  return found;
}

// What every run of the entry misses, played by `play` (level -> its --data as an object): [] when none misses.
export function missedUnderEveryRun(level, report, entry, play) {
  const { tuned } = settled(level, report, entry);
  return runLevels(level, report, entry).flatMap((one, r) => missed(one, play(one), tuned).map((what) => `run ${r}: ${what}`));
}
