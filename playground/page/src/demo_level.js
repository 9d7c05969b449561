// The level a plain page opens with: playground/levels/demo.json, which the tests play natively and in every other
// build as they play each level there, with the objects of the movements this page links (a new object of the
// first one when it links none of them).
import demo from "../../levels/demo.json";
import { newObjectAt } from "./new_object.js";

export function demoLevel(state) {
  const linked = new Set(state.engine.plugins.map(movement => movement.plugin));
  const level = structuredClone(demo);
  level.objects = level.objects.filter(object => linked.has(object.plugin));
  if (level.objects.length === 0) {
    level.objects = [newObjectAt(state, state.engine.plugins[0].plugin, [], 16, 16, { width: 0, height: 0, solid: new Uint8Array() })];
  }
  return level;
}
