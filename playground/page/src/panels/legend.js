// The key to the map's colours, drawn once.
import { PROBE_COLOURS, FIGURE_COLOUR, VARIANT_COLOURS } from "../palette.js";
import { tuningLegend } from "../tuning/legend_entries.js";
import { element } from "./dom.js";

export function renderLegend() {
  const swatch = draw => {
    const canvas = element("canvas", { width: 28, height: 28 });
    const context = canvas.getContext("2d");
    context.scale(2, 2);
    draw(context);
    return canvas;
  };
  const ring = colour => swatch(context => {
    context.beginPath(); context.arc(7, 7, 5, 0, Math.PI * 2);
    context.lineWidth = 2; context.strokeStyle = colour; context.stroke();
  });
  const line = (colour, dash) => swatch(context => {
    context.setLineDash(dash); context.lineWidth = 2; context.strokeStyle = colour;
    context.beginPath(); context.moveTo(1, 7); context.lineTo(13, 7); context.stroke();
  });
  document.getElementById("legend").replaceChildren(
    element("span", {}, ring(PROBE_COLOURS.free), "TestPosition: free"),
    element("span", {}, ring(PROBE_COLOURS.blocked), "blocked"),
    element("span", {}, line(PROBE_COLOURS.approach, []), "Approach"),
    element("span", {}, ring(PROBE_COLOURS.answer), "its answer"),
    element("span", {}, line(FIGURE_COLOUR, [3, 2]), "its jump, lap or reach, as its movement measures it"),
    element("span", {}, ...VARIANT_COLOURS.map(colour => line(colour, [4, 3])), "compare variants"),
    ...tuningLegend(swatch, line));
}
