// The timing view: the selected object's figures at timer coefficients 0.5, 1, 2 and the level's own, a column
// each, with what lies further than a small share from the level's own marked, and by how much.
import { MARKED_SHARE, timingTable } from "../figures/timing.js";
import { element, rebuildIf } from "./dom.js";
import { figureBody } from "./figure_cells.js";

const rateText = seconds => (seconds === null ? "…" : seconds > 0 ? `${Math.round(10 / seconds) / 10} frames/s` : "no time a frame");

function header(column) {
  const cell = element("th", { scope: "col", dataset: { timerCoef: String(column.timerCoef) } }, String(column.timerCoef),
                       element("small", {}, column.own ? "this level" : rateText(column.frameSeconds)));
  if (column.own) {
    cell.classList.add("own");
    cell.title = `this level's own rate, ${rateText(column.frameSeconds)}`;
  }
  return cell;
}

export function renderTiming(state) {
  const container = document.getElementById("timing");
  const level = state.doc.level;
  const table = timingTable(state, level);
  rebuildIf(container, JSON.stringify(table), () => [
    element("thead", {}, element("tr", {}, element("th", { scope: "col" }, "timer coefficient"), ...table.columns.map(header))),
    figureBody(table.rows, table.columns),
  ]);
  const note = `Measured by its movement's own code in this level run at each coefficient. Marked: more than ` +
               `${MARKED_SHARE * 100} % (and a frame) away from this level's own.`;
  const noteElement = document.getElementById("timing-note");
  if (noteElement.textContent !== note) noteElement.textContent = note;
}
