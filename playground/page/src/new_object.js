// A new object of a movement, as its description says it starts: its box and settings, named with the first free
// number among `names`, its hot spot at (x, y). A movement that tests no scenery itself walks through walls unless
// an event stops it: on a scenery with solid pixels, a new one gets the event that bounces it off.
import { newObject } from "./movement_facts.js";
import { newObjectName } from "./object_names.js";

export function sceneryBounce() {
  return { on: "collision", do: "bounce", backOut: true };
}

export function newObjectAt(state, plugin, names, x, y, solid) {
  const { box, params, testsNoScenery } = newObject(state, plugin);
  const object = { name: newObjectName(names, plugin), plugin, x, y, box: { ...box }, params: structuredClone(params) };
  if (testsNoScenery && solid.includes(1)) object.events = [sceneryBounce()];
  return object;
}
