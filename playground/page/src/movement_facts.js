// What the page reads from the engine's description of the level format and of every linked movement
// (describe()): the limits, the direction names, the event actions, what a new object starts with, which movements
// have jump figures. What a movement's numbers mean comes from the engine (figures/figures.js).

export function limits(state) {
  return state.engine.description.limits;
}

function movementOf(state, plugin) {
  return state.engine.description.movements.find(movement => movement.plugin === plugin);
}

// What a new object starts with, as the movement's description gives it: { box, params, testsNoScenery,
// towardsSurface }.
export function newObject(state, plugin) {
  return movementOf(state, plugin).newObject;
}

// The property grid's row of a parameter, by level key, as a new definition of the movement has it.
export function propertyRow(state, plugin, key) {
  return movementOf(state, plugin).properties.find(row => row.key === key);
}

// Whether an object of this movement meets the scenery only through collision events, and this one has none.
export function walksThroughScenery(state, object) {
  return Boolean(movementOf(state, object.plugin)?.newObject.testsNoScenery) &&
         !(object.events ?? []).some(event => event.on === "collision");
}

// Whether the movement jumps, so that the engine finds settings for a jump asked for (jumpTargets).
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

// The host's speed in a run of `level` (the engine's description of it) in words: speed / 8 pixels a frame, times
// the timer coefficient when it has one, and the pixels a second that makes at the level's frame rate.
export function hostSpeedText(speed, level) {
  const perFrame = speed / 8 * (level.timerCoef ?? 1);
  const words = `${Math.round(perFrame * 1000) / 1000} px a frame`;
  return level.frameSeconds > 0 ? `${words}, ${Math.round(perFrame / level.frameSeconds * 10) / 10} px/s` : words;
}
