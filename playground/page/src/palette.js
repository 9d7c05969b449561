// Colours, handed out in sets that never share a colour: objects, the probes (what the host answered), the
// movement's figures, compare variants and tuning proposals. No object is ever drawn in a colour that could be read
// as "free", "blocked" or an Approach, and a ghost trail is never read as an object's own; browser tests check
// the distances between every pair of sets.
export const SCENERY_COLOURS = { ground: [0xf4, 0xf1, 0xe8], solid: [0x4a, 0x4e, 0x5a] };
export const PROBE_COLOURS = { free: "#00b050", blocked: "#e8202a", approach: "#ff8c00", answer: "#0050ff" };
// Twelve for the objects, each far from the others by eye (at least 39 in CIELAB's distance, the first few much
// further), from the probes and the ghosts, and neither as pale as the ground nor as dark as a wall.
export const OBJECT_COLOURS = ["#9900aa", "#aacc22", "#33bbff", "#774433", "#556600", "#ff9999",
                               "#881155", "#bb88ee", "#ddbb66", "#22cccc", "#ff55bb", "#335544"];
// A movement's figures drawn on the map and plotted (its jump, lap or reach), and the plot's second line.
export const FIGURE_COLOUR = "#111111";
export const PLOT_SECOND_COLOUR = "#7a7a7a";
export const VARIANT_COLOURS = ["#5500ff", "#ff0088", "#006699", "#55aa88"];
// An object's trail where it is inside solid scenery: the red of "blocked", drawn as a band, never as a ring.
export const INSIDE_SOLID_COLOUR = "#d0021b";
export const PROPOSAL_COLOURS = ["#ee11ee", "#007700", "#000099", "#990000", "#6677ee"];

// Every set by name, for the legend and the tests.
export const COLOUR_SETS = {
  objects: OBJECT_COLOURS,
  probes: Object.values(PROBE_COLOURS),
  figures: [FIGURE_COLOUR],
  variants: VARIANT_COLOURS,
  proposals: PROPOSAL_COLOURS,
};

const pick = set => k => set[k % set.length];
export const objectColour = pick(OBJECT_COLOURS);
export const variantColour = pick(VARIANT_COLOURS);
export const proposalColour = pick(PROPOSAL_COLOURS);
