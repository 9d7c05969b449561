// The frames in which objects are inside solid scenery, marked under the frame slider: the selected object's in
// full red, the others' paler, and in words in the strip's title.
import { INSIDE_SOLID_COLOUR } from "../palette.js";

const SPANS_NAMED = 6;

let drawnKey = null;

export function renderInsideMarks(state) {
  const strip = document.getElementById("inside-marks");
  const run = state.engine.run;
  const { selected } = state.session;
  const ratio = window.devicePixelRatio || 1;
  const width = Math.max(1, Math.round(strip.clientWidth * ratio)), height = Math.max(1, Math.round(strip.clientHeight * ratio));
  const key = run ? `${run.runId}:${run.reached}:${selected}:${width}:${height}` : "";
  if (key === drawnKey) return;
  drawnKey = key;
  if (strip.width !== width || strip.height !== height) { strip.width = width; strip.height = height; }
  const context = strip.getContext("2d");
  context.clearRect(0, 0, width, height);
  const spans = run ? run.insideSpans : [];
  const frames = Math.max(1, run?.frames ?? 1);
  const paint = ([first, last]) => {
    const left = Math.floor(first / frames * (width - 1));
    context.fillRect(left, 0, Math.max(1, Math.ceil(last / frames * (width - 1)) - left + 1), height);
  };
  context.fillStyle = "rgba(208, 2, 27, 0.35)";
  spans.forEach((own, i) => { if (i !== selected) own.forEach(paint); });
  context.fillStyle = INSIDE_SOLID_COLOUR;
  (spans[selected] ?? []).forEach(paint);
  strip.hidden = false;
  strip.title = insideTitle(state, spans);
}

function insideTitle(state, spans) {
  const named = [];
  spans.forEach((own, i) => {
    if (!own.length) return;
    const shown = own.slice(0, SPANS_NAMED).map(([a, b]) => a === b ? `${a}` : `${a}-${b}`).join(", ");
    named.push(`${state.doc.level.objects[i]?.name ?? `object ${i}`}: ${shown}${own.length > SPANS_NAMED ? ", ..." : ""}`);
  });
  return named.length ? `inside solid scenery at frames ${named.join("; ")}` : "no object inside solid scenery so far";
}
