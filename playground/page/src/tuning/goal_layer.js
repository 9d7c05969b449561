// The map's tuning layer: the selected object's goal regions (reach as a chequered flag, avoid as hazard stripes,
// stay-in as a fence, staying in the level as a fence along the map's edge), with handles to resize them, its
// group's goals drawn alike and labelled with the group's name (edited in the level, not here), and the ghost
// trails of a search's proposals. Reads the state and draws; changes nothing. The regions and their handles are
// worked out here once, for drawing and for the pointer's hit tests alike.
import { ghostTrail, label } from "../map_view.js";
import { drawnFrame } from "../scene.js";
import { boxAt, toCanvas } from "../view.js";
import { GOAL_COLOURS } from "./colours.js";
import { KIND_WORDS, REGION_KINDS, goalKind, goalsOf, hasRegion } from "./goals.js";

const HANDLE = 7;

// The regions drawn for the selected object, a region being dragged in place of its goal (or after them, new):
// [{ g, kind, region, by }]. Goals without a region are not drawn.
export function shownRegions(state) {
  const object = state.doc.level.objects[state.session.selected];
  const drag = state.session.tuning.goalDrag;
  const regions = goalsOf(object).map((goal, g) => ({ g, kind: goalKind(goal), region: goal[goalKind(goal)], by: goal.by }));
  if (drag && drag.object === state.session.selected) {
    if (drag.goal >= 0 && regions[drag.goal]) regions[drag.goal] = { ...regions[drag.goal], region: drag.region };
    else regions.push({ g: regions.length, kind: drag.kind, region: drag.region, by: undefined });
  }
  return regions.filter(shown => hasRegion(shown.kind) && shown.region);
}

// The region's box on the canvas.
export function canvasBox(view, region) {
  const a = toCanvas(view, region.x, region.y);
  return { left: a.x, top: a.y, right: a.x + region.width * view.scale, bottom: a.y + region.height * view.scale };
}

// The eight handles of a box: [sx, sy, x, y], sx and sy the sides they move (-1 left or top, 1 right or bottom, 0 none).
export function handlesOf(box) {
  const xs = [[-1, box.left], [0, (box.left + box.right) / 2], [1, box.right]];
  const ys = [[-1, box.top], [0, (box.top + box.bottom) / 2], [1, box.bottom]];
  const handles = [];
  for (const [sx, x] of xs) for (const [sy, y] of ys) if (sx || sy) handles.push([sx, sy, x, y]);
  return handles;
}

// Whether the map offers the regions' handles now (those of the one under the pointer or being dragged are drawn):
// the select tool, nothing being drawn.
export function handlesShown(state) {
  return state.session.tool === "select" && !state.session.tuning.drawing;
}

function drawFlag(context, box) {
  const pole = { x: box.left, top: box.top - 22 };
  context.lineWidth = 2;
  context.strokeStyle = GOAL_COLOURS.reach.line;
  context.beginPath(); context.moveTo(pole.x, box.top); context.lineTo(pole.x, pole.top); context.stroke();
  const cell = 5;
  for (let row = 0; row < 2; ++row) {
    for (let col = 0; col < 3; ++col) {
      context.fillStyle = (row + col) % 2 ? "#fff" : GOAL_COLOURS.reach.line;
      context.fillRect(pole.x + 1 + col * cell, pole.top + row * cell, cell, cell);
    }
  }
  context.lineWidth = 1;
  context.strokeRect(pole.x + 1.5, pole.top + 0.5, 3 * cell - 1, 2 * cell - 1);
}

function drawReach(context, box) {
  const w = box.right - box.left, h = box.bottom - box.top;
  context.fillStyle = GOAL_COLOURS.reach.fill;
  context.fillRect(box.left, box.top, w, h);
  context.lineWidth = 2;
  context.strokeStyle = GOAL_COLOURS.reach.line;
  context.strokeRect(box.left, box.top, w, h);
  context.setLineDash([4, 4]);
  context.strokeStyle = "#fff";
  context.strokeRect(box.left, box.top, w, h);
  context.setLineDash([]);
  drawFlag(context, box);
}

// The part of a box on the canvas (with a margin), so that a region zoomed far past the canvas costs no more.
function visiblePart(box, width, height) {
  const margin = 20;
  return { left: Math.max(box.left, -margin), top: Math.max(box.top, -margin),
           right: Math.min(box.right, width + margin), bottom: Math.min(box.bottom, height + margin) };
}

const STRIPE = 12, POST = 16;

function drawAvoid(context, box, width, height) {
  const w = box.right - box.left, h = box.bottom - box.top;
  const seen = visiblePart(box, width, height);
  const seenHeight = seen.bottom - seen.top;
  context.save();
  context.beginPath();
  context.rect(seen.left, seen.top, seen.right - seen.left, seenHeight);
  context.clip();
  context.globalAlpha = 0.5;
  context.fillStyle = GOAL_COLOURS.avoid.stripe;
  context.fillRect(seen.left, seen.top, seen.right - seen.left, seenHeight);
  context.strokeStyle = GOAL_COLOURS.avoid.dark;
  context.lineWidth = 4;
  context.beginPath();
  // The region's own stripes (through its bottom edge every STRIPE pixels from its left), whatever part is seen.
  const shift = box.bottom - seen.bottom;
  const first = box.left + shift + Math.floor((seen.left - seenHeight - box.left - shift) / STRIPE) * STRIPE;
  for (let x = first; x < seen.right; x += STRIPE) { context.moveTo(x, seen.bottom); context.lineTo(x + seenHeight, seen.top); }
  context.stroke();
  context.restore();
  context.lineWidth = 3;
  context.strokeStyle = GOAL_COLOURS.avoid.dark;
  context.strokeRect(box.left, box.top, w, h);
  context.lineWidth = 1.5;
  context.strokeStyle = GOAL_COLOURS.avoid.stripe;
  context.strokeRect(box.left, box.top, w, h);
}

function drawFence(context, box, width, height) {
  const w = box.right - box.left, h = box.bottom - box.top;
  const seen = visiblePart(box, width, height);
  context.lineWidth = 4;
  context.strokeStyle = GOAL_COLOURS.stayIn.rail;
  context.strokeRect(box.left, box.top, w, h);
  context.lineWidth = 1;
  context.strokeStyle = GOAL_COLOURS.stayIn.post;
  context.strokeRect(box.left - 2, box.top - 2, w + 4, h + 4);
  context.fillStyle = GOAL_COLOURS.stayIn.post;
  const post = (x, y) => context.fillRect(x - 2, y - 4, 4, 8);
  const along = (from, low, high) => {
    const places = [];
    for (let at = from + Math.max(0, Math.ceil((low - from) / POST)) * POST; at <= high; at += POST) places.push(at);
    return places;
  };
  for (const x of along(box.left, seen.left, seen.right)) { post(x, box.top); post(x, box.bottom); }
  for (const y of along(box.top + POST, seen.top, Math.min(seen.bottom, box.bottom - 1))) { post(box.left, y); post(box.right, y); }
}

const DRAW = { reach: drawReach, avoid: drawAvoid, stayIn: drawFence, stayInLevel: drawFence };

// Goals of the selected object's group, or its own that the pointer does not edit (staying in the level), as the
// map draws them: [{ g, kind, region, by }], a stayInLevel goal's region the whole map.
function drawnOnly(goals, scenery, kinds) {
  const map = { x: 0, y: 0, width: scenery.width, height: scenery.height };
  return goals.map((goal, g) => ({ g, kind: goalKind(goal), region: goalKind(goal) === "stayInLevel" ? map : goal[goalKind(goal)], by: goal.by }))
    .filter(shown => kinds.includes(shown.kind) && shown.region);
}

// owner: the words before each label's number (a group's name).
function drawRegions(painter, regions, owner) {
  const { context, view } = painter;
  for (const shown of regions) {
    const box = canvasBox(view, shown.region);
    if (box.right < 0 || box.bottom < 0 || box.left > painter.width || box.top > painter.height) continue;
    DRAW[shown.kind](context, box, painter.width, painter.height);
    const words = `${owner}${shown.g + 1} ${KIND_WORDS[shown.kind]}` + (shown.kind === "reach" && shown.by !== undefined ? ` by ${shown.by}` : "");
    const edge = shown.kind === "stayInLevel";
    label(painter, words, box.left + (shown.kind === "reach" ? 18 : edge ? 8 : 4),
          shown.kind === "reach" ? box.top - 12 : edge ? box.top + 20 : box.top - 6, "#111");
  }
}

export function drawGoalRegions(painter) {
  const { context, view, state } = painter;
  const { doc, session } = state;
  const object = doc.level.objects[session.selected];
  if (object?.group !== undefined) {
    const kinds = [...REGION_KINDS, "stayInLevel"];
    drawRegions(painter, drawnOnly(goalsOf(doc.level.groups?.[object.group]), doc.scenery, kinds), `${object.group}: `);
  }
  const regions = shownRegions(state);
  drawRegions(painter, [...regions, ...drawnOnly(goalsOf(object), doc.scenery, ["stayInLevel"])], "");
  if (!handlesShown(state)) return;
  const { hover, goalDrag } = state.session.tuning;
  const active = [hover, goalDrag].filter(marked => marked && marked.object === state.session.selected).map(marked => marked.goal);
  for (const shown of regions.filter(candidate => active.includes(candidate.g))) {
    for (const [, , x, y] of handlesOf(canvasBox(view, shown.region))) {
      context.fillStyle = GOAL_COLOURS.handle.fill;
      context.fillRect(x - HANDLE / 2, y - HANDLE / 2, HANDLE, HANDLE);
      context.lineWidth = 1;
      context.strokeStyle = GOAL_COLOURS.handle.line;
      context.strokeRect(x - HANDLE / 2 + 0.5, y - HANDLE / 2 + 0.5, HANDLE - 1, HANDLE - 1);
    }
  }
}

// Each proposal's ghost: its whole trail faint, up to the frame shown solid, its box there with its number.
export function drawProposalGhosts(painter) {
  const { context, state } = painter;
  const { doc } = state;
  const frame = drawnFrame(state);
  context.lineJoin = "round";
  for (const ghost of state.engine.tuning.ghosts) {
    const { run } = ghost;
    if (!run.level || run.reached < 0 || run.version !== doc.version) continue;
    for (const object of ghost.objects) if (object < doc.level.objects.length) drawGhost(painter, ghost, object, run.clamp(frame));
  }
  context.globalAlpha = 1;
}

// One object's ghost trail in a ghost's run (a group's proposal has one for each member), to frame `to`.
function drawGhost(painter, ghost, object, to) {
  const { context, view, state } = painter;
  const { run } = ghost;
  context.strokeStyle = ghost.colour;
  context.lineWidth = 2;
  ghostTrail(painter, run, object, to, [7, 4], 0.35, 0.95);
  context.strokeStyle = ghost.colour;
  const box = boxAt(state.doc.level.objects[object].box, run.x(to, object), run.y(to, object));
  const p = toCanvas(view, box.left, box.top);
  context.lineWidth = 2;
  context.strokeRect(p.x, p.y, box.width * view.scale, box.height * view.scale);
  context.globalAlpha = 1;
  label(painter, ghost.closest ? "closest" : String(ghost.number), p.x + box.width * view.scale + 3, p.y + 10, ghost.colour);
}
