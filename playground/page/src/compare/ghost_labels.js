// Where each compare variant's name stands on the map: beside its ghost's box at the frame shown, on the first side
// (right, left, above, below, then further out) where it covers neither another variant's name nor the selected
// object and its name, so that ghosts that start together are still told apart. Worked out from the state alone, so the map
// draws them and the tests read them alike.
import { objectPosition } from "../scene.js";
import { boxAt, toCanvas } from "../view.js";
import { compared } from "./variants.js";
import { variantName } from "./variant_names.js";

const overlaps = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

// Label anchors (label()'s x, y: the text's start and baseline) round a box { left, top, right, bottom } on the
// canvas, for a label `width` wide, nearest first.
function anchors(box, width) {
  const middle = (box.top + box.bottom) / 2 + 4;
  const near = [[box.right + 8, middle], [box.left - 8 - width, middle], [box.left, box.top - 8], [box.left, box.bottom + 18]];
  const further = [1, 2, 3].flatMap(step => [[box.right + 8, middle + 18 * step], [box.right + 8, middle - 18 * step],
                                              [box.left - 8 - width, middle + 18 * step], [box.left - 8 - width, middle - 18 * step]]);
  return [...near, ...further];
}

// [{ k, text, x, y, box }] for the variants drawn; boxOf(text, x, y): the backing box label() would draw there.
export function ghostLabels(state, view, boxOf) {
  const current = compared(state);
  const base = state.engine.run;
  if (!current || !base) return [];
  const shown = objectPosition(state, state.session.selected);
  const selectedBox = boxAt(state.doc.level.objects[state.session.selected].box, shown.x, shown.y);
  const corner = toCanvas(view, selectedBox.left, selectedBox.top);
  // The selected object, its frame and its name above it (as the map draws them).
  const avoid = [{ x: corner.x - 5, y: corner.y - 5, width: selectedBox.width * view.scale + 10, height: selectedBox.height * view.scale + 10 },
                 boxOf(state.doc.level.objects[state.session.selected].name, corner.x, corner.y - 8)];
  const labels = [];
  state.engine.variants.forEach((entry, k) => {
    const run = entry.run;
    if (!run.level || run.reached < 0 || run.version !== base.version || k >= current.variants.length) return;
    const to = run.clamp(state.session.frame);
    const ghost = boxAt(current.object.box, run.x(to, current.index), run.y(to, current.index));
    const p = toCanvas(view, ghost.left, ghost.top);
    const box = { left: p.x, top: p.y, right: p.x + ghost.width * view.scale, bottom: p.y + ghost.height * view.scale };
    const text = variantName(state, k);
    const width = boxOf(text, 0, 0).width;
    const spots = anchors(box, width).map(([x, y]) => ({ x, y, box: boxOf(text, x, y) }));
    const spot = spots.find(candidate => ![...avoid, ...labels.map(label => label.box)].some(other => overlaps(candidate.box, other))) ?? spots[0];
    labels.push({ k, text, ...spot });
  });
  return labels;
}
