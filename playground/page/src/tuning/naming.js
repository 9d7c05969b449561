// Settings in the property grid's words, in its order: "Speed 9, Jump Pow 50", "Init dir right/down", "WallJump on".
import { directionName } from "../directions.js";

function valueText(row, value, names) {
  if (typeof value === "boolean") return value ? "on" : "off";
  if (Array.isArray(value)) return value.length ? value.map(dir => (typeof dir === "number" ? directionName(names, dir) : String(dir))).join("/") : "none";
  if (row?.kind === "direction" && typeof value === "number") return directionName(names, value);
  return String(value);
}

// changed: { level key: value }; rows: the movement's grid rows; names: the engine's direction names.
export function settingsName(changed, rows, names) {
  const order = key => {
    const at = rows.findIndex(row => row.key === key);
    return at < 0 ? rows.length : at;
  };
  const entries = Object.entries(changed ?? {}).sort(([a], [b]) => order(a) - order(b));
  if (!entries.length) return "its own settings";
  return entries.map(([key, value]) => {
    const row = rows.find(candidate => candidate.key === key);
    return `${row?.name ?? key} ${valueText(row, value, names)}`;
  }).join(", ");
}
