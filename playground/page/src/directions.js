// Directions in words: `names` is the engine's list of named directions ({ value, name }).

export function directionName(names, dir) {
  return names.find(named => named.value === dir)?.name ?? `direction ${dir}`;
}

// The directions a direction property offers.
export function directionChoices(property) {
  if (Array.isArray(property.choices) && property.choices.length) return property.choices;
  const step = 32 / (property.dirCount || 8);
  return Array.from({ length: 32 / step }, (_, i) => i * step);
}

// A direction mask as the bits it sets, the named directions by name.
export function maskText(names, mask) {
  const dirs = [];
  for (let dir = 0; dir < 32; ++dir) if ((mask >>> dir) & 1) dirs.push(directionName(names, dir));
  const hex = "0x" + (mask >>> 0).toString(16).toUpperCase().padStart(8, "0");
  return dirs.length === 32 ? `${hex} (every direction)` : `${hex} (${dirs.join(", ") || "none"})`;
}
