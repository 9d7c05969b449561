// Colours. The probe colours (what the host answered) are kept apart from the object colours: no object is ever
// drawn in a colour that could be read as "free", "blocked" or an Approach; a browser test checks the distances.
export const SCENERY_COLOURS = { ground: [0xf4, 0xf1, 0xe8], solid: [0x4a, 0x4e, 0x5a] };
export const PROBE_COLOURS = { free: "#00b050", blocked: "#e8202a", approach: "#ff8c00", answer: "#0050ff" };
export const OBJECT_COLOURS = ["#8e44ad", "#8c5a32", "#e377c2", "#7f7f00", "#17becf", "#9e2a6e"];
// A movement's figures drawn on the map and plotted: its jump, lap or reach.
export const FIGURE_COLOUR = "#111111";
export const PLOT_SECOND_COLOUR = "#7a7a7a";
// Apart from the probe colours and the black of the figures.
export const VARIANT_COLOURS = ["#6a3d9a", "#b15928", "#c51b7d", "#5c7a00"];

export function objectColour(index) {
  return OBJECT_COLOURS[index % OBJECT_COLOURS.length];
}

export function variantColour(k) {
  return VARIANT_COLOURS[k % VARIANT_COLOURS.length];
}
