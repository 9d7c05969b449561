// What the page reads from the engine's description of the level format and of every linked movement
// (describe()): the limits, the direction names, the event actions, what a new object starts with, which movements
// have jump figures; and the numbers the page works out from a movement's grid.
export const FRAMES_PER_SECOND = 60;

export function limits(state) {
  return state.engine.description.limits;
}

function movementOf(state, plugin) {
  return state.engine.description.movements.find(movement => movement.plugin === plugin);
}

// What a new object starts with, as the movement's description gives it: { box, params, bouncesOffScenery }.
export function newObject(state, plugin) {
  return movementOf(state, plugin).newObject;
}

// Whether an object of this movement meets the scenery only through collision events, and this one has none.
export function walksThroughScenery(state, object) {
  return Boolean(movementOf(state, object.plugin)?.newObject.bouncesOffScenery) &&
         !(object.events ?? []).some(event => event.on === "collision");
}

// Whether the engine measures a jump for this movement (jumpFigures), which then has a wall and a hole reach.
export function hasJumpFigures(state, plugin) {
  return Boolean(movementOf(state, plugin)?.figures.includes("jump"));
}

export function directionNames(state) {
  return state.engine.description.directions;
}

// { name, backOut, value }: each action an event can take, and whether it takes a back-out or a value.
export function eventActions(state) {
  return state.engine.description.eventActions;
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

// The numbers behind a movement's parameters. rows: the grid's rows; jump: jumpFigures' answer, for a movement
// that has one (else null). Returns the lines to show.
export function figureLines(plugin, rows, jump) {
  const value = key => rows.find(row => row.key === key)?.value ?? 0;
  if (jump) {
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
