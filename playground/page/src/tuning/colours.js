// The colours of tuning by goal on the map. Proposals' ghost trails take colours that no object, probe, compare
// variant or the Vaulter's reach is drawn in (a browser test checks the distances); goal regions are told apart by
// their shapes as much as by colour: a chequered flag, hazard stripes, a fence.
export const PROPOSAL_COLOURS = ["#ee11ee", "#007700", "#000099", "#990000", "#6677ee"];
export const GOAL_COLOURS = {
  reach: { line: "#111111", fill: "rgba(255, 255, 255, 0.4)" },
  avoid: { stripe: "#f5c400", dark: "#1a1a1a" },
  stayIn: { rail: "#e8d9b5", post: "#3b2a1a" },
  handle: { fill: "#ffffff", line: "#111111" },
};

export function proposalColour(k) {
  return PROPOSAL_COLOURS[k % PROPOSAL_COLOURS.length];
}
