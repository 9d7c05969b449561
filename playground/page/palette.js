// Colours. The probe colours (what the host answered) are kept apart from the object colours: no object is ever
// drawn in a colour that could be read as "free", "blocked" or an Approach; the table test checks the distances.
const SCENERY_COLOURS = { ground: [0xf4, 0xf1, 0xe8], solid: [0x4a, 0x4e, 0x5a] };
const PROBE_COLOURS = { free: "#00b050", blocked: "#e8202a", approach: "#ff8c00", answer: "#0050ff" };
const OBJECT_COLOURS = ["#8e44ad", "#8c5a32", "#e377c2", "#7f7f00", "#17becf", "#9e2a6e"];
const REACH_COLOUR = "#111111";

function objectColour(index) {
  return OBJECT_COLOURS[index % OBJECT_COLOURS.length];
}

// The 32 directions of the host, named where a game maker names them.
const DIRECTION_NAMES = { 0: "right", 4: "up-right", 8: "up", 12: "up-left", 16: "left", 20: "down-left",
                          24: "down", 28: "down-right" };

function directionName(dir) {
  return DIRECTION_NAMES[dir] ?? `direction ${dir}`;
}

function directionChoices(property) {
  if (Array.isArray(property.choices) && property.choices.length) return property.choices;
  const step = 32 / (property.dirCount || 8);
  return Array.from({ length: 32 / step }, (_, i) => i * step);
}
