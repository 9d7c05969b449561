// A new object of a movement, as its description says it starts: its box and settings, named with the first free
// number among `names`, its hot spot at (x, y). A movement that tests no scenery itself walks through walls unless
// an event stops it: on a scenery with solid pixels, a new one gets the event that bounces it off. One whose
// description sets off towards the scenery gets the one direction of that set that reaches it soonest from there.
import { directionChoices } from "./directions.js";
import { newObject, propertyRow } from "./movement_facts.js";
import { newObjectName } from "./object_names.js";
import { nearestSurfaceDirection } from "./tools/nearest_surface.js";

export function sceneryBounce() {
  return { on: "collision", do: "bounce", backOut: true };
}

// The params an object of `plugin` with `box` starts with, its hot spot at (x, y) on `scenery`.
export function startingParams(state, plugin, box, x, y, scenery) {
  const { params, towardsSurface } = newObject(state, plugin);
  const started = structuredClone(params);
  if (towardsSurface) {
    const dir = nearestSurfaceDirection(scenery, box, x, y, directionChoices(propertyRow(state, plugin, towardsSurface)));
    if (dir !== null) started[towardsSurface] = [dir];
  }
  return started;
}

export function newObjectAt(state, plugin, names, x, y, scenery) {
  const { box, testsNoScenery } = newObject(state, plugin);
  const object = { name: newObjectName(names, plugin), plugin, x, y, box: { ...box }, params: startingParams(state, plugin, box, x, y, scenery) };
  if (testsNoScenery && scenery.solid.includes(1)) object.events = [sceneryBounce()];
  return object;
}
