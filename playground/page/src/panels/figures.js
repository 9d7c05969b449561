// The numbers behind a movement's parameters, from its property grid (and for a Vaulter its jump, which the
// engine measures by running the plug-in on flat ground).
export const FRAMES_PER_SECOND = 60;

export function perSecond(speed) {
  return Math.round(speed / 8 * FRAMES_PER_SECOND * 10) / 10;
}

const seconds = frames => (frames / FRAMES_PER_SECOND).toFixed(2) + " s";

// rows: the grid's rows; jump: jumpFigures' answer for a Vaulter. Returns the lines to show.
export function figureLines(plugin, rows, jump) {
  const value = field => rows.find(row => row.field === field)?.value ?? 0;
  if (plugin === "Vaulter") {
    if (!jump) return [];
    if (jump.error) return [jump.error];
    const walk = value("walkSpeed");
    const jumpLine = jump.frames === null
      ? "a jump never comes back down (with this gravity it rises for ever)"
      : `a jump rises ${jump.height} px, reaches ${jump.distance} px and lasts ${jump.frames} frames ` +
        `(${seconds(jump.frames)}), measured on flat ground`;
    return [`walks ${perSecond(walk)} px/s (${walk / 8} px a frame at 60 frames a second)`, jumpLine,
            `looks ${jump.wallDistance} px ahead for a wall and ${jump.holeDistance} px ahead for a hole`];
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
