// The 32 directions of the host, named where a game maker names them.
const DIRECTION_NAMES = { 0: "right", 4: "up-right", 8: "up", 12: "up-left", 16: "left", 20: "down-left",
                          24: "down", 28: "down-right" };

export function directionName(dir) {
  return DIRECTION_NAMES[dir] ?? `direction ${dir}`;
}

// The directions a direction-set property offers.
export function directionChoices(property) {
  if (Array.isArray(property.choices) && property.choices.length) return property.choices;
  const step = 32 / (property.dirCount || 8);
  return Array.from({ length: 32 / step }, (_, i) => i * step);
}

// A direction mask as the bits it sets, the named directions by name.
export function maskText(mask) {
  const dirs = [];
  for (let dir = 0; dir < 32; ++dir) if ((mask >>> dir) & 1) dirs.push(directionName(dir));
  const hex = "0x" + (mask >>> 0).toString(16).toUpperCase().padStart(8, "0");
  return dirs.length === 32 ? `${hex} (every direction)` : `${hex} (${dirs.join(", ") || "none"})`;
}
