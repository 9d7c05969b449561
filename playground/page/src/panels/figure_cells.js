// The rows of a table of figures side by side (the timing view, the compare's figures): in each cell the figure,
// its frames or pixels a frame beneath, and how far it lies from the column it is measured against when that is
// far enough to mark.
import { element } from "./dom.js";

// "+25 %", "−40 %"; "×3.5" for twice as much or more; "differs" where no share tells it (from nothing, or across 0).
function shareText(share) {
  if (!Number.isFinite(share) || share <= -1) return "differs";
  if (share >= 1) return `×${share + 1 < 10 ? (share + 1).toFixed(1) : Math.round(share + 1)}`;
  return `${share > 0 ? "+" : "−"}${Math.round(Math.abs(share) * 100)} %`;
}

// value: a cell of figureRows (null while measured); column: { own, error }.
function figureCell(value, column) {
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

// The rows of figureRows, each named in its first cell.
export function figureBody(rows, columns) {
  return element("tbody", {}, ...rows.map(row => element("tr", { dataset: { key: row.key } }, element("th", { scope: "row" }, row.name),
                                                         ...row.cells.map((value, k) => figureCell(value, columns[k])))));
}
