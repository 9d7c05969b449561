// The map: scenery, grid, a line or rectangle being drawn, the selected object's goal regions, trails, objects (the
// selection framed, a box being dragged to select), the selected object's figures (figures/figure_layer.js) and
// probes, compare ghosts with their names and proposal ghosts, and arrows at the map's edge for objects outside it.
// Reads the state and draws; changes nothing.
import { drawFigureLayer } from "./figures/figure_layer.js";
import { frameSeconds } from "./frame_time.js";
import { PROBE_COLOURS, objectColour, variantColour } from "./palette.js";
import { drawnFrame, drawnView, objectPosition } from "./scene.js";
import { selectedIndices } from "./state.js";
import { compared } from "./compare/variants.js";
import { ghostLabels } from "./compare/ghost_labels.js";
import { offMapMarkers } from "./off_map_markers.js";
import { LabelPlacer } from "./label_placer.js";
import { boxAt, toCanvas } from "./view.js";
import { drawGoalRegions, drawProposalGhosts } from "./tuning/goal_layer.js";
import { drawShapePreview } from "./tools/shape_preview.js";
import { drawInsideSolid } from "./inside_solid.js";

// At most a few thousand points a trail, so that whole trails of long levels still draw at the display's rate.
const TRAIL_POINTS = 3000;

export function drawMap(state, canvas, sceneryPicture) {
  const { session, doc } = state;
  const ratio = window.devicePixelRatio || 1;
  const { width, height } = session.canvas;
  if (canvas.width !== Math.round(width * ratio) || canvas.height !== Math.round(height * ratio)) {
    canvas.width = Math.round(width * ratio);
    canvas.height = Math.round(height * ratio);
  }
  const context = canvas.getContext("2d");
  context.setTransform(ratio, 0, 0, ratio, 0, 0);
  context.clearRect(0, 0, width, height);
  if (!doc) return;
  const view = drawnView(state);
  const scenery = doc.scenery;
  context.imageSmoothingEnabled = false;
  sceneryPicture.drawOnto(context, view.ox, view.oy, view.scale);
  context.strokeStyle = "#8f8d86";
  context.lineWidth = 1;
  context.strokeRect(view.ox - 0.5, view.oy - 0.5, scenery.width * view.scale + 1, scenery.height * view.scale + 1);
  const painter = { context, view, width, height, state, labels: selectedObstacles(state, view) };
  lastLabels = painter.labels;
  drawGrid(painter);
  drawShapePreview(painter);
  drawGoalRegions(painter);
  if (state.engine.run) {
    drawTrails(painter);
    drawInsideSolidMarks(painter);
    drawGhosts(painter);
    drawProposalGhosts(painter);
  }
  drawObjects(painter);
  drawSelectBox(painter);
  drawFigureLayer(painter, label);
  drawProbes(painter);
  if (state.engine.run) drawGhostNames(painter);
  drawOutsideArrows(painter);
}

function drawGrid({ context, view, width, height, state }) {
  const { session, doc } = state;
  const cellSize = session.cell;
  const cell = cellSize * view.scale;
  if (!session.showGrid || cell < 6) return;
  const { scale, ox, oy } = view;
  const sceneryWidth = doc.scenery.width, sceneryHeight = doc.scenery.height;
  const left = Math.max(0, Math.floor(-ox / cell)), right = Math.min(sceneryWidth / cellSize, Math.ceil((width - ox) / cell));
  const top = Math.max(0, Math.floor(-oy / cell)), bottom = Math.min(sceneryHeight / cellSize, Math.ceil((height - oy) / cell));
  context.strokeStyle = "rgba(60, 60, 60, 0.13)";
  context.beginPath();
  for (let i = left; i <= right; ++i) { const x = Math.round(ox + i * cell) + 0.5; context.moveTo(x, oy); context.lineTo(x, oy + sceneryHeight * scale); }
  for (let j = top; j <= bottom; ++j) { const y = Math.round(oy + j * cell) + 0.5; context.moveTo(ox, y); context.lineTo(ox + sceneryWidth * scale, y); }
  context.stroke();
}

// The canvas points a trail of frames from .. to is drawn through.
function trailPoints(view, run, object, from, to) {
  const step = Math.max(1, Math.ceil((to - from) / TRAIL_POINTS));
  const points = [];
  for (let f = from; ; f = Math.min(to, f + step)) {
    points.push(toCanvas(view, run.x(f, object) + 0.5, run.y(f, object) + 0.5));
    if (f === to) break;
  }
  return points;
}

export function trailPath(context, view, run, object, from, to) {
  context.beginPath();
  trailPoints(view, run, object, from, to).forEach((p, k) => { if (k === 0) context.moveTo(p.x, p.y); else context.lineTo(p.x, p.y); });
  context.stroke();
}

// The frames the trails are drawn over, ending at the frame drawn; null when no trail is.
function trailFrames(state) {
  const { session } = state;
  if (session.trail === 0 || !state.engine.run) return null;
  const to = drawnFrame(state);
  // The trail's length is in seconds, at the level's own frame rate.
  return { from: session.trail < 0 ? 0 : Math.max(0, to - Math.round(session.trail / frameSeconds(state))), to };
}

// What labels keep clear of: the selected object's box with the frame round it, and its trail.
const SELECTED_TRAIL_WIDTH = 3;

function selectedObstacles(state, view) {
  const placer = new LabelPlacer();
  const i = state.session.selected;
  const at = objectPosition(state, i);
  const box = boxAt(state.doc.level.objects[i].box, at.x, at.y);
  const p = toCanvas(view, box.left, box.top);
  const margin = 5;
  placer.avoidBox({ x: p.x - margin, y: p.y - margin, width: Math.max(box.width * view.scale, 3) + 2 * margin,
                    height: Math.max(box.height * view.scale, 3) + 2 * margin });
  const frames = trailFrames(state);
  const run = state.engine.run;
  if (frames && i < run.count && run.reached >= 0) placer.avoidPath(trailPoints(view, run, i, frames.from, frames.to), SELECTED_TRAIL_WIDTH + 2);
  return placer;
}

// The labels of the map's last drawing, and what they kept clear of: for the tests.
let lastLabels = null;
export function drawnLabels() {
  return lastLabels;
}

function drawTrails({ context, view, state }) {
  const frames = trailFrames(state);
  if (!frames) return;
  const { session, engine } = state;
  const run = engine.run;
  const { from, to } = frames;
  context.lineJoin = "round";
  context.globalAlpha = 0.85;
  for (let i = 0; i < run.count; ++i) {
    context.lineWidth = i === session.selected ? SELECTED_TRAIL_WIDTH : 1.5;
    context.strokeStyle = objectColour(i);
    trailPath(context, view, run, i, from, to);
  }
  context.globalAlpha = 1;
}

function drawInsideSolidMarks(painter) {
  const { state } = painter;
  const run = state.engine.run;
  // With no trail drawn, only the frame drawn: its box edged red.
  const to = drawnFrame(state), from = trailFrames(state)?.from ?? to;
  const count = Math.min(run.count, state.doc.level.objects.length);
  for (let i = 0; i < count; ++i) drawInsideSolid(painter, run, i, from, to, to);
}

function drawGhosts(painter) {
  const { context, view, state } = painter;
  const { engine, session, doc } = state;
  if (!compared(state)) return;
  const base = engine.run;
  context.lineWidth = 2;
  engine.variants.forEach((entry, k) => {
    const run = entry.run;
    const i = entry.object;
    if (!run.level || run.reached < 0 || run.version !== base.version || i >= doc.level.objects.length) return;
    const colour = variantColour(k);
    const to = run.clamp(session.frame);
    context.strokeStyle = colour;
    ghostTrail(painter, run, i, to, [6, 4], 0.3, 0.9);
    context.strokeStyle = colour;
    context.globalAlpha = 0.9;
    context.lineWidth = 2;
    const box = boxAt(doc.level.objects[i].box, run.x(to, i), run.y(to, i));
    const p = toCanvas(view, box.left, box.top);
    context.strokeRect(p.x, p.y, box.width * view.scale, box.height * view.scale);
    if (entry.part !== null && entry.part <= base.reached) {
      const q = toCanvas(view, base.x(entry.part, i) + 0.5, base.y(entry.part, i) + 0.5);
      ring(context, q.x, q.y, 7, colour);
      label(painter, `parts at ${entry.part}`, q.x + 9, q.y - 9, colour);
    }
  });
  context.globalAlpha = 1;
}

// Over everything else drawn, where ghost_labels.js places them, so that no figure's label or object hides which
// ghost is which.
function drawGhostNames(painter) {
  for (const { k, text, box } of ghostLabels(painter.state, painter.view, (text, x, y) => labelBox(painter, text, x, y))) {
    backedText(painter.context, text, box.x + 3, box.y + 12, box.width - 6, variantColour(k));
  }
}

// A ghost's dashed trail in the stroke style set: faint as far as its run has got, stronger up to frame `to`, and
// marked where its object is inside solid scenery.
export function ghostTrail(painter, run, object, to, dash, faint, strong) {
  const { context, view } = painter;
  context.setLineDash(dash);
  context.globalAlpha = faint;
  trailPath(context, view, run, object, 0, run.reached);
  context.globalAlpha = strong;
  trailPath(context, view, run, object, 0, to);
  context.setLineDash([]);
  drawInsideSolid(painter, run, object, 0, to, to);
}

// A ring in `colour` on a white halo, readable on the ground, on walls and on objects.
function ring(context, x, y, radius, colour) {
  context.beginPath();
  context.arc(x, y, radius, 0, Math.PI * 2);
  context.lineWidth = 4;
  context.strokeStyle = "#fff";
  context.stroke();
  context.lineWidth = 2;
  context.strokeStyle = colour;
  context.stroke();
}

export const LABEL_FONT = "12px system-ui, sans-serif";

// Text on a white backing box edged in its colour, kept inside the canvas: readable on the ground, on walls, on
// objects and on other trails. It stands at (x, y), its baseline's left end, or as near as it can without covering
// the selected object, its trail or another label (label_placer.js), or not at all.
export function label(painter, text, x, y, colour) {
  const { context, width, height } = painter;
  context.font = LABEL_FONT;
  const textWidth = context.measureText(text).width;
  const box = painter.labels.place((dx, dy) => ({
    x: Math.max(4, Math.min(x + dx, width - textWidth - 4)) - 3, y: Math.max(14, Math.min(y + dy, height - 6)) - 12,
    width: textWidth + 6, height: 16 }), text);
  if (box) backedText(context, text, box.x + 3, box.y + 12, box.width - 6, colour);
}

// Where a label of `text` asked for at (x, y) stands when nothing moves it, kept inside the canvas on whole pixels, so
// that its edge and text are sharp: its backing box { x, y, width, height } on the canvas.
export function labelBox({ context, width, height }, text, x, y) {
  context.font = LABEL_FONT;
  const textWidth = context.measureText(text).width;
  x = Math.round(Math.max(4, Math.min(x, width - textWidth - 4)));
  y = Math.round(Math.max(14, Math.min(y, height - 6)));
  return { x: x - 3, y: y - 12, width: textWidth + 6, height: 16 };
}

function backedText(context, text, x, y, textWidth, colour) {
  context.fillStyle = "rgba(255, 255, 255, 0.92)";
  context.fillRect(x - 3, y - 12, textWidth + 6, 16);
  context.lineWidth = 1;
  context.strokeStyle = colour;
  context.strokeRect(x - 3.5, y - 12.5, textWidth + 7, 17);
  context.fillStyle = "#1a1a1a";
  context.fillText(text, x, y);
}

function drawObjects(painter) {
  const { context, view, state } = painter;
  const scale = view.scale;
  const chosen = new Set(selectedIndices(state));
  state.doc.level.objects.forEach((object, i) => {
    const at = objectPosition(state, i);
    const box = boxAt(object.box, at.x, at.y);
    const p = toCanvas(view, box.left, box.top);
    const w = Math.max(box.width * scale, 3), h = Math.max(box.height * scale, 3);
    context.globalAlpha = 0.85;
    context.fillStyle = objectColour(i);
    context.fillRect(p.x, p.y, w, h);
    context.globalAlpha = 1;
    context.lineWidth = 1;
    context.strokeStyle = "#222";
    context.strokeRect(p.x + 0.5, p.y + 0.5, w - 1, h - 1);
    if (chosen.has(i) && i !== state.session.selected) {
      // Selected with the one shown: the same frame, dashed, and no name.
      context.setLineDash([4, 3]);
      context.lineWidth = 2;
      context.strokeStyle = "#000";
      context.strokeRect(p.x - 3, p.y - 3, w + 6, h + 6);
      context.setLineDash([]);
    }
    if (i !== state.session.selected) return;
    context.lineWidth = 2;
    context.strokeStyle = "#000";
    context.strokeRect(p.x - 3, p.y - 3, w + 6, h + 6);
    context.strokeStyle = "#fff";
    context.lineWidth = 1;
    context.strokeRect(p.x - 4.5, p.y - 4.5, w + 9, h + 9);
    label(painter, object.name, p.x, p.y - 10, "#222");
    // The hot spot: the object's position, where its box hangs from.
    const hot = toCanvas(view, at.x + 0.5, at.y + 0.5);
    context.lineWidth = 3;
    context.strokeStyle = "#fff";
    context.beginPath();
    context.moveTo(hot.x - 4, hot.y); context.lineTo(hot.x + 4, hot.y);
    context.moveTo(hot.x, hot.y - 4); context.lineTo(hot.x, hot.y + 4);
    context.stroke();
    context.lineWidth = 1;
    context.strokeStyle = "#000";
    context.stroke();
  });
}

function drawSelectBox({ context, view, state }) {
  const box = state.session.selectBox;
  if (!box) return;
  const a = toCanvas(view, Math.min(box.from.x, box.to.x), Math.min(box.from.y, box.to.y));
  const b = toCanvas(view, Math.max(box.from.x, box.to.x), Math.max(box.from.y, box.to.y));
  context.fillStyle = "rgba(40, 40, 40, 0.08)";
  context.fillRect(a.x, a.y, b.x - a.x, b.y - a.y);
  context.setLineDash([5, 3]);
  context.lineWidth = 1;
  context.strokeStyle = "#222";
  context.strokeRect(a.x + 0.5, a.y + 0.5, b.x - a.x, b.y - a.y);
  context.setLineDash([]);
}

// The selected object's report, when it is the one for what the map shows.
export function shownReport(state) {
  const inspected = state.engine.inspected;
  const run = state.engine.run;
  if (!inspected || !run || inspected.runId !== run.runId || inspected.object !== state.session.selected) return null;
  if (inspected.frame !== Math.min(drawnFrame(state), run.frames)) return null;
  return inspected.report && !inspected.report.error ? inspected.report : null;
}

// A ring round the probed pixel; where the ring would cover the object, it is drawn beside the object instead,
// with a leader to the pixel, so that a small object stays visible under its probes.
function probeMarker({ context, view, state }, x, y, colour, radius) {
  const pixel = toCanvas(view, x + 0.5, y + 0.5);
  let p = pixel;
  const i = state.session.selected;
  const at = objectPosition(state, i);
  const object = boxAt(state.doc.level.objects[i].box, at.x, at.y);
  const corner = toCanvas(view, object.left, object.top);
  const box = { left: corner.x, top: corner.y, right: corner.x + object.width * view.scale, bottom: corner.y + object.height * view.scale };
  const margin = radius + 3;
  if (pixel.x > box.left - margin && pixel.x < box.right + margin && pixel.y > box.top - margin && pixel.y < box.bottom + margin) {
    const cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    let dx = pixel.x - cx, dy = pixel.y - cy;
    if (Math.abs(dx) < 0.5 && Math.abs(dy) < 0.5) dy = -1;
    // Out along the line from the box's middle through the pixel, until clear of the box.
    const reach = Math.min(dx ? ((dx > 0 ? box.right : box.left) - cx + Math.sign(dx) * margin) / dx : Infinity,
                           dy ? ((dy > 0 ? box.bottom : box.top) - cy + Math.sign(dy) * margin) / dy : Infinity);
    p = { x: cx + dx * reach, y: cy + dy * reach };
    context.beginPath();
    context.moveTo(pixel.x, pixel.y);
    context.lineTo(p.x, p.y);
    context.lineWidth = 1;
    context.strokeStyle = colour;
    context.stroke();
  }
  ring(context, p.x, p.y, radius, colour);
  context.fillStyle = colour;
  context.fillRect(pixel.x - 1, pixel.y - 1, 2, 2);
}

function callArgument(call, index, names) {
  const named = call.args.find(arg => names.includes(arg.name));
  return named ? named.value : call.args[index]?.value;
}

// Rings round the probed pixels rather than dots on them, so a small object under a probe stays visible.
function drawProbes(painter) {
  const { context, view, state } = painter;
  const report = state.session.drag ? null : shownReport(state);
  if (!report) return;
  const radius = Math.max(4, Math.min(8, view.scale));
  for (const call of report.calls) {
    if (call.service !== "Approach") continue;
    const a = toCanvas(view, callArgument(call, 0, ["x1"]) + 0.5, callArgument(call, 1, ["y1"]) + 0.5);
    const b = toCanvas(view, callArgument(call, 2, ["x2"]) + 0.5, callArgument(call, 3, ["y2"]) + 0.5);
    context.lineWidth = 4;
    context.strokeStyle = "#fff";
    context.beginPath(); context.moveTo(a.x, a.y); context.lineTo(b.x, b.y); context.stroke();
    context.lineWidth = 2;
    context.strokeStyle = PROBE_COLOURS.approach;
    context.stroke();
    if (call.answer && call.outs) probeMarker(painter, call.outs[0], call.outs[1], PROBE_COLOURS.answer, radius);
  }
  for (const call of report.calls) {
    if (call.service !== "TestPosition") continue;
    probeMarker(painter, callArgument(call, 0, ["x"]), callArgument(call, 1, ["y"]),
                call.answer ? PROBE_COLOURS.free : PROBE_COLOURS.blocked, radius);
  }
}

function drawOutsideArrows(painter) {
  const { context, view, width, height, state } = painter;
  context.font = LABEL_FONT;
  for (const marker of offMapMarkers(state, view, width, height, text => context.measureText(text).width)) {
    context.save();
    context.translate(marker.tip.x, marker.tip.y);
    context.rotate(marker.angle);
    context.beginPath();
    context.moveTo(8, 0); context.lineTo(-8, -7); context.lineTo(-8, 7); context.closePath();
    context.fillStyle = objectColour(marker.objects[0]);
    context.fill();
    context.lineWidth = 1.5;
    context.strokeStyle = "#fff";
    context.stroke();
    context.restore();
    const { box } = marker;
    backedText(context, marker.text, box.x + 4, box.y + 13, box.width - 8, "#222");
  }
}
