// What the page knows of each movement that the engine's list of plug-ins does not tell yet: a new object's box,
// which movements have jump figures, and the numbers behind a movement's parameters. When the engine's plugins()
// answer carries them, this file goes.
export const FRAMES_PER_SECOND = 60;

// A new object's box per movement: a walker stands on its hot spot, a crawler and a mob are held by their middle.
const DEFAULT_BOXES = {
  Vaulter: { width: 6, height: 12, hotX: 3, hotY: 11 },
  Wallhugger: { width: 6, height: 6, hotX: 0, hotY: 0 },
  Wanderer: { width: 6, height: 6, hotX: 3, hotY: 3 },
};

export function defaultBox(plugin) {
  return { ...(DEFAULT_BOXES[plugin] ?? { width: 6, height: 6, hotX: 3, hotY: 3 }) };
}

// Whether the engine measures a jump for this movement (jumpFigures), and it has a wall and a hole reach.
export function hasJumpFigures(plugin) {
  return plugin === "Vaulter";
}

export function perSecond(speed) {
  return Math.round(speed / 8 * FRAMES_PER_SECOND * 10) / 10;
}

const seconds = frames => (frames / FRAMES_PER_SECOND).toFixed(2) + " s";

// How far ahead a jumper looks for a wall and for a hole, from its grid's rows.
export function reachOf(rows) {
  const value = key => rows.find(row => row.key === key)?.value ?? 0;
  return { wall: value("wallDistance"), hole: value("holeDistance") };
}

// The numbers behind a movement's parameters. rows: the grid's rows; jump: jumpFigures' answer where the movement
// has one. Returns the lines to show.
export function figureLines(plugin, rows, jump) {
  const value = key => rows.find(row => row.key === key)?.value ?? 0;
  if (hasJumpFigures(plugin)) {
    if (!jump) return [];
    if (jump.error) return [jump.error];
    const walk = value("walkSpeed");
    const jumpLine = jump.frames === null
      ? "a jump never comes back down (with this gravity it rises for ever)"
      : `a jump rises ${jump.height} px, reaches ${jump.distance} px and lasts ${jump.frames} frames ` +
        `(${seconds(jump.frames)}), measured on flat ground`;
    const { wall, hole } = reachOf(rows);
    return [`walks ${perSecond(walk)} px/s (${walk / 8} px a frame at 60 frames a second)`, jumpLine,
            `looks ${wall} px ahead for a wall and ${hole} px ahead for a hole`];
  }
  if (plugin === "Wallhugger") {
    const crawl = value("crawlSpeed");
    return [`crawls ${perSecond(crawl)} px/s (${crawl / 8} px a frame at 60 frames a second)`];
  }
  if (plugin === "Wanderer") {
    const speed = value("moveSpeed");
    const move = Math.max(1, value("moveTime"));
    const wait = value("waitTime"), random = value("waitRandom");
    const shortest = Math.max(1, wait - Math.max(0, random - 1)), longest = Math.max(1, wait);
    return [`moves ${perSecond(speed)} px/s (${speed / 8} px a frame at 60 frames a second)`,
            `moves for ${move} frames (${seconds(move)}), ${move * speed / 8} px a phase`,
            shortest === longest ? `waits ${longest} frames (${seconds(longest)})`
                                 : `waits ${shortest} to ${longest} frames (${seconds(shortest)} to ${seconds(longest)})`];
  }
  return [];
}
