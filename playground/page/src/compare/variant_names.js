// A variant named by what it changes from its object ("Jump Pow 50, Gravity 8"), once both grids are known: the
// compare panel and the map name it alike.
import { directionName } from "../directions.js";
import { directionNames } from "../movement_facts.js";
import { paramsKey } from "../state.js";
import { compared } from "./variants.js";

function valueText(names, row) {
  switch (row.kind) {
    case "check": return row.value ? "on" : "off";
    case "dirs": return row.value.length === 1 ? directionName(names, row.value[0]) : `${row.value.length} directions`;
    case "direction": return directionName(names, row.value);
    default: return String(row.value);
  }
}

export function variantName(state, k) {
  const { object, variants } = compared(state);
  const own = state.engine.grids.get(paramsKey(object.plugin, object.params));
  const other = state.engine.grids.get(paramsKey(object.plugin, variants[k].params));
  if (!own?.rows || !other?.rows) return `variant ${k + 1}`;
  const names = directionNames(state);
  const changed = other.rows.filter(row => {
    const before = own.rows.find(candidate => candidate.id === row.id);
    return before && JSON.stringify(before.value) !== JSON.stringify(row.value);
  });
  return changed.length ? changed.map(row => `${row.name} ${valueText(names, row)}`).join(", ") : "same as the object";
}
