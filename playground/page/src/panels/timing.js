// The timing view: the selected object's figures at timer coefficients 0.5, 1, 2 and the level's own, a column
// each, with what lies further than a small share from the level's own marked, and by how much.
import { MARKED_SHARE, timingTable } from "../figures/timing.js";
import { element, rebuildIf } from "./dom.js";

const rateText = seconds => (seconds === null ? "…" : seconds > 0 ? `${Math.round(10 / seconds) / 10} frames/s` : "no time a frame");

// "+25 %", "−40 %"; "×3.5" for twice as much or more; "differs" where no share tells it (from nothing, or across 0).
function shareText(share) {
  if (!Number.isFinite(share) || share <= -1) return "differs";
  if (share >= 1) return `×${share + 1 < 10 ? (share + 1).toFixed(1) : Math.round(share + 1)}`;
  return `${share > 0 ? "+" : "−"}${Math.round(Math.abs(share) * 100)} %`;
}

function header(column) {
  const cell = element("th", { scope: "col", dataset: { timerCoef: String(column.timerCoef) } }, String(column.timerCoef),
                       element("small", {}, column.own ? "this level" : rateText(column.frameSeconds)));
  if (column.own) {
    cell.classList.add("own");
    cell.title = `this level's own rate, ${rateText(column.frameSeconds)}`;
  }
  return cell;
}

function cell(value, column) {
  if (column.error) return element("td", { className: "error", title: column.error }, "could not be measured");
  if (!value) return element("td", { className: "waiting" }, "…");
  const td = element("td", { className: column.own ? "own" : "" }, value.text);
  if (value.detail) td.append(element("small", {}, value.detail));
  if (value.marked !== null) {
    td.classList.add("marked");
    td.append(element("small", { className: "share" }, shareText(value.marked)));
  }
  return td;
}

export function renderTiming(state) {
  const container = document.getElementById("timing");
  const level = state.doc.level;
  const table = timingTable(state, level);
  rebuildIf(container, JSON.stringify(table), () => [
    element("thead", {}, element("tr", {}, element("th", { scope: "col" }, "timer coefficient"), ...table.columns.map(header))),
    element("tbody", {}, ...table.rows.map(row => element("tr", { dataset: { key: row.key } }, element("th", { scope: "row" }, row.name),
                                                          ...row.cells.map((value, k) => cell(value, table.columns[k]))))),
  ]);
  const note = `Measured by its movement's own code in this level run at each coefficient. Marked: more than ` +
               `${MARKED_SHARE * 100} % (and a frame) away from this level's own.`;
  const noteElement = document.getElementById("timing-note");
  if (noteElement.textContent !== note) noteElement.textContent = note;
}
