// Where the map's labels go, in canvas pixels: each at the first spot near the one asked for that covers nothing
// it must not (the selected object, its trail, a label placed before it) and, where there is such a spot, nothing
// it had better not (a figure's path, its marks); a label with no spot clear of the first is left out, as the
// panels say the same. One placer serves one drawing of the map.

const overlaps = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

// Whether the segment from a to b passes through the box (Liang-Barsky clipping).
function crosses(a, b, box) {
  const dx = b.x - a.x, dy = b.y - a.y;
  let low = 0, high = 1;
  for (const [p, q] of [[-dx, a.x - box.x], [dx, box.x + box.width - a.x], [-dy, a.y - box.y], [dy, box.y + box.height - a.y]]) {
    if (p === 0) {
      if (q < 0) return false;
    } else {
      const t = q / p;
      if (p < 0) low = Math.max(low, t); else high = Math.min(high, t);
      if (low > high) return false;
    }
  }
  return true;
}

// A polyline in runs of a few segments, each with the box round it, so that a label far from most of a long trail
// tests few of its segments.
const RUN = 16;

function pathRuns(points, margin) {
  const runs = [];
  for (let start = 0; start < points.length - 1; start += RUN) {
    const part = points.slice(start, Math.min(points.length, start + RUN + 1));
    const xs = part.map(p => p.x), ys = part.map(p => p.y);
    const left = Math.min(...xs) - margin, top = Math.min(...ys) - margin;
    runs.push({ part, box: { x: left, y: top, width: Math.max(...xs) + margin - left, height: Math.max(...ys) + margin - top } });
  }
  return runs;
}

// A box grown by `margin` on every side.
const grown = (box, margin) => ({ x: box.x - margin, y: box.y - margin, width: box.width + 2 * margin, height: box.height + 2 * margin });

function pathCovered(runs, box, margin) {
  const wide = grown(box, margin);
  return runs.some(run => overlaps(run.box, box) && run.part.some((p, k) => k > 0 && crosses(run.part[k - 1], p, wide)));
}

// How far a label may stand from where it was asked for to keep clear of what it had better not cover.
const NEAR = 30;

export class LabelPlacer {
  constructor() {
    this.boxes = { must: [], should: [] };
    this.paths = { must: [], should: [] };
    this.placed = [];
  }

  // A box no label may cover (must), or had better not (should).
  avoidBox(box, must = true) {
    this.boxes[must ? "must" : "should"].push(box);
  }

  // A line through canvas points, `width` wide, that no label may cross (must), or had better not.
  avoidPath(points, width, must = true) {
    if (points.length > 1) this.paths[must ? "must" : "should"].push({ runs: pathRuns(points, width), margin: width / 2 });
  }

  clear(box, kind) {
    return !this.boxes[kind].some(other => overlaps(box, other)) &&
           !this.paths[kind].some(path => pathCovered(path.runs, box, path.margin));
  }

  // boxAt(dx, dy): the label's box moved by dx, dy from where it was asked for (kept on the canvas). Returns the
  // box `text` takes, or null when it is left out.
  place(boxAt, text) {
    const asked = boxAt(0, 0);
    const across = [0, -(asked.width / 2 + 4), asked.width / 2 + 4, -(asked.width + 8), asked.width + 8];
    const spots = [];
    for (const dy of [0, -18, 18, -36, 36, -54, 54]) for (const dx of across) spots.push([dx, dy]);
    spots.sort((a, b) => Math.hypot(...a) - Math.hypot(...b));
    const free = box => !this.placed.some(other => overlaps(box, other)) && this.clear(box, "must");
    const boxes = spots.map(([dx, dy]) => boxAt(dx, dy));
    // Clear of everything if that is close by, so that a label stays beside what it names; else clear of what it
    // must be.
    const near = boxes.filter((box, k) => Math.hypot(...spots[k]) <= NEAR);
    const chosen = near.find(box => free(box) && this.clear(box, "should")) ?? boxes.find(free) ?? null;
    if (chosen) this.placed.push({ ...chosen, text });
    return chosen;
  }
}
