// What the selected object does in the frame shown: the numbers a game maker tunes by, its state in plain words,
// the events that acted, and every host call it made, with its arguments named.
import { maskText } from "../directions.js";
import { shownReport } from "../map_view.js";
import { element, rebuildIf } from "./dom.js";
import { directionNames, hostSpeedText } from "../movement_facts.js";
import { selectedFigures, shownFigure } from "../figures/figures.js";
import { drawPlot } from "../figures/jump_plot.js";

function callText(names, call) {
  const args = call.args.map(arg => `${arg.name} ${arg.name === "dirMask" ? maskText(names, arg.value) : arg.value}`).join(", ");
  let text = `${call.service}(${args})`;
  if (call.answer !== undefined && call.answer !== null) {
    const words = { TestPosition: ["blocked", "free"], Approach: ["nothing free", "free"] }[call.service];
    text += ` → ${call.answer}` + (words ? ` (${words[call.answer ? 1 : 0]})` : "");
  }
  if (call.outs) text += ` at (${call.outs[0]}, ${call.outs[1]})`;
  return text;
}

// The engine's figures for the object in this level, the notes on values read otherwise than written, and what the
// map draws at this frame with its plot.
function renderFigures(state) {
  const figures = selectedFigures(state);
  if (!figures) return;
  const { answer, current } = figures;
  const show = shownFigure(state);
  const lines = answer.error ? [["error", answer.error]] : [
    ...answer.lines.map(line => ["line", line]),
    ...answer.notes.map(note => ["note", note]),
    ...(show ? [["title", show.title], ...show.lines.map(line => ["shown", line])] : [])];
  const container = document.getElementById("figures");
  container.classList.toggle("waiting", !current);
  rebuildIf(container, JSON.stringify(lines), () => lines.map(([kind, text]) => element("div", { className: `figure-${kind}`, textContent: text })));
  const plot = document.getElementById("figure-plot");
  if (plot.drawnFor !== show) {
    plot.drawnFor = show;
    drawPlot(plot, show?.plot ?? null);
  }
}

export function renderInspector(state) {
  renderFigures(state);
  const report = shownReport(state);
  const table = document.getElementById("state");
  const calls = document.getElementById("calls");
  const events = document.getElementById("events-now");
  if (!report) {
    // The last report stays until the next one comes, so that playing does not flicker; it is marked as waiting.
    table.classList.toggle("waiting", table.children.length > 0);
    return;
  }
  table.classList.remove("waiting");
  const row = (name, value) => {
    const tr = element("tr", { dataset: { field: name } });
    tr.insertCell().textContent = name;
    tr.insertCell().textContent = String(value);
    return tr;
  };
  const key = JSON.stringify([state.engine.inspected.runId, state.engine.inspected.frame, state.engine.inspected.object]);
  if (table.builtFor === key) return;
  table.builtFor = key;
  table.replaceChildren(
    row("position", `${report.x}, ${report.y}`),
    row("direction", `${report.dirName} (${report.dir})`),
    row("speed", `${report.speed} (${hostSpeedText(report.speed, state.engine.run.level)})`),
    row("animation", report.anim),
    ...report.state.map(item => row(item.name, item.text ?? item.value)));
  events.textContent = report.events.length ? "Events: " + report.events.join("; ") : "";
  calls.replaceChildren(...report.calls.map(call => element("li", { textContent: callText(directionNames(state), call) })));
}
