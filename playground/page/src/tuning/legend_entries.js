// The map legend's entries for tuning by goal: the three kinds of goal region (a fence along the map's edge for
// staying in the level, a group's goals named after it), a proposal's ghost trail, a trail where its object is
// inside solid scenery, and the timeline's marks of goals about frames.
// swatch(draw) and line(colour, dash) are the legend's own small pictures (14 x 14).
import { element } from "../panels/dom.js";
import { INSIDE_SOLID_COLOUR } from "../palette.js";
import { GOAL_COLOURS, proposalColour } from "./colours.js";

export function tuningLegend(swatch, line) {
  const flag = swatch(context => {
    for (let row = 0; row < 2; ++row) {
      for (let col = 0; col < 3; ++col) {
        context.fillStyle = (row + col) % 2 ? "#fff" : GOAL_COLOURS.reach.line;
        context.fillRect(3 + col * 3, 2 + row * 3, 3, 3);
      }
    }
    context.fillStyle = GOAL_COLOURS.reach.line;
    context.fillRect(2, 2, 1, 11);
  });
  const hazard = swatch(context => {
    context.fillStyle = GOAL_COLOURS.avoid.stripe;
    context.fillRect(1, 1, 12, 12);
    context.strokeStyle = GOAL_COLOURS.avoid.dark;
    context.lineWidth = 2;
    context.beginPath();
    for (let d = -12; d < 12; d += 5) { context.moveTo(1 + d, 13); context.lineTo(13 + d, 1); }
    context.stroke();
  });
  const fence = swatch(context => {
    context.fillStyle = GOAL_COLOURS.stayIn.rail;
    context.fillRect(1, 6, 12, 2);
    context.fillStyle = GOAL_COLOURS.stayIn.post;
    context.fillRect(2, 3, 2, 8);
    context.fillRect(10, 3, 2, 8);
  });
  const bar = colour => swatch(context => { context.fillStyle = colour; context.fillRect(1, 5, 12, 4); });
  const frames = GOAL_COLOURS.frames;
  return [element("span", {}, flag, "goal: reach"), element("span", {}, hazard, "avoid"),
          element("span", {}, fence, "stay in (along the map's edge: in the level)"),
          element("span", {}, "a group's goal: labelled with the group's name first"),
          element("span", {}, line(proposalColour(0), [4, 2]), "proposed settings"),
          element("span", {}, line(INSIDE_SOLID_COLOUR, []), "inside solid"),
          element("span", {}, bar(frames.onGround), bar(frames.reach), "under the slider: on the ground, reach by"),
          element("span", {}, bar(frames.missed), "missed there"), element("span", {}, bar(frames.met), "reached")];
}
