// The colours of tuning by goal on the map. Proposals' ghost trails take their set from the page's palette, which
// keeps it apart from objects, probes, compare variants and a movement's figures; goal regions are told apart by
// their shapes as much as by colour: a chequered flag, hazard stripes, a fence.
export { PROPOSAL_COLOURS, proposalColour } from "../palette.js";
export const GOAL_COLOURS = {
  reach: { line: "#111111", fill: "rgba(255, 255, 255, 0.4)" },
  avoid: { stripe: "#f5c400", dark: "#1a1a1a" },
  stayIn: { rail: "#e8d9b5", post: "#3b2a1a" },
  // The timeline's marks: a goal's frames, by kind, and what the run makes of them.
  frames: { reach: "#111111", onGround: "#8a6a3b", missed: "#c2187a", met: "#1e8e3e" },
  handle: { fill: "#ffffff", line: "#111111" },
};
