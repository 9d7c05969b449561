// The level a plain page opens with: playground/levels/demo.json, which the tests play natively and in every other
// build as they play each level there, with the objects of the movements this page links (a new object of the
// first one when it links none of them).
import demo from "../../levels/demo.json";
import { newObject } from "./movement_facts.js";

export function demoLevel(state) {
  const linked = new Set(state.engine.plugins.map(movement => movement.plugin));
  const level = structuredClone(demo);
  level.objects = level.objects.filter(object => linked.has(object.plugin));
  if (level.objects.length === 0) {
    const { plugin } = state.engine.plugins[0];
    const { box, params } = newObject(state, plugin);
    level.objects = [{ name: plugin.toLowerCase(), plugin, x: 16 + box.hotX, y: 16 + box.hotY, box, params }];
  }
  return level;
}
