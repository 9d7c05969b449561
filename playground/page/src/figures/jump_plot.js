// The small plot of a figure's series over its frames (a jump's height and vertical speed), on the inspector's
// canvas: each series scaled to its own range, zero marked, over its time in frames and seconds at the level's
// rate. Each series is named in a line of its own above the plot, shrunk to the canvas's width if it must be, so
// that no line of the plot crosses a label. Reads the shown figure; changes nothing.
import { FIGURE_COLOUR, PLOT_SECOND_COLOUR } from "../palette.js";

const COLOURS = [FIGURE_COLOUR, PLOT_SECOND_COLOUR];

export function drawPlot(canvas, plot) {
  canvas.hidden = !plot;
  if (!plot) return;
  const ratio = window.devicePixelRatio || 1;
  const width = canvas.clientWidth || 240, height = canvas.clientHeight || 90;
  canvas.width = Math.round(width * ratio);
  canvas.height = Math.round(height * ratio);
  const context = canvas.getContext("2d");
  context.setTransform(ratio, 0, 0, ratio, 0, 0);
  context.clearRect(0, 0, width, height);
  const frames = Math.max(1, plot.frames);
  const x = k => 4 + (width - 8) * k / frames;
  const LINE = 12;
  const top = plot.series.length * LINE + 5, bottom = height - 14;
  context.font = "11px system-ui, sans-serif";
  plot.series.forEach((series, s) => {
    const low = Math.min(0, ...series.values), high = Math.max(0, ...series.values);
    const span = high - low || 1;
    const y = v => bottom - (bottom - top) * (v - low) / span;
    context.strokeStyle = COLOURS[s % COLOURS.length];
    context.globalAlpha = 0.35;
    context.beginPath(); context.moveTo(4, y(0)); context.lineTo(width - 4, y(0)); context.stroke();
    context.globalAlpha = 1;
    context.lineWidth = 1.5;
    context.beginPath();
    series.values.forEach((v, k) => { if (k === 0) context.moveTo(x(k), y(v)); else context.lineTo(x(k), y(v)); });
    context.stroke();
    context.fillStyle = COLOURS[s % COLOURS.length];
    context.fillText(`${series.name} (${series.unit}), ${low.toFixed(1)} to ${high.toFixed(1)}`, 4, 10 + s * LINE, width - 8);
  });
  context.fillStyle = "#555";
  context.textAlign = "right";
  context.fillText(plot.time, width - 4, height - 2);
}
