// The map: scenery, grid, trails, objects, the selected object's probes and reach, compare ghosts, and arrows at
// the map's edge for objects outside it. The view is a scale and an offset from level pixels to canvas pixels.

const sceneryCanvas = document.createElement("canvas");

function paintSceneryCanvas() {
  const { width, height } = app.scenery;
  sceneryCanvas.width = width;
  sceneryCanvas.height = height;
  const context = sceneryCanvas.getContext("2d");
  const image = context.createImageData(width, height);
  const solid = app.scenery.solid;
  for (let i = 0; i < solid.length; ++i) image.data.set(solid[i] ? SCENERY_COLOURS.solid : SCENERY_COLOURS.ground, i * 4), image.data[i * 4 + 3] = 255;
  context.putImageData(image, 0, 0);
}

function paintSceneryCells(x, y, size, value) {
  const context = sceneryCanvas.getContext("2d");
  const [r, g, b] = value ? SCENERY_COLOURS.solid : SCENERY_COLOURS.ground;
  context.fillStyle = `rgb(${r}, ${g}, ${b})`;
  context.fillRect(x, y, size, size);
}

const mapCanvas = document.getElementById("map");

function canvasSize() {
  const bounds = mapCanvas.getBoundingClientRect();
  return { width: Math.max(1, bounds.width), height: Math.max(1, bounds.height) };
}

function fitView() {
  const { width, height } = canvasSize();
  const scale = Math.min(width / app.scenery.width, height / app.scenery.height) * 0.96;
  app.view.scale = scale;
  app.view.ox = (width - app.scenery.width * scale) / 2;
  app.view.oy = (height - app.scenery.height * scale) / 2;
}

function zoomAt(factor, cx, cy) {
  const view = app.view;
  const scale = Math.max(0.05, Math.min(64, view.scale * factor));
  view.ox = cx - (cx - view.ox) * scale / view.scale;
  view.oy = cy - (cy - view.oy) * scale / view.scale;
  view.scale = scale;
}

function toLevel(cx, cy) {
  return { x: (cx - app.view.ox) / app.view.scale, y: (cy - app.view.oy) / app.view.scale };
}

function toCanvas(x, y) {
  return { x: app.view.ox + x * app.view.scale, y: app.view.oy + y * app.view.scale };
}

// The box of an object at a position, in level pixels.
function boxAt(object, x, y) {
  return { left: x - object.box.hotX, top: y - object.box.hotY, width: object.box.width, height: object.box.height };
}

function objectAtPoint(cx, cy) {
  const slack = 4 / app.view.scale;
  const { x, y } = toLevel(cx, cy);
  let best = -1, bestArea = Infinity;
  app.level.objects.forEach((object, i) => {
    const at = shownPosition(i);
    const box = boxAt(object, at.x, at.y);
    const inside = x >= box.left - slack && x <= box.left + box.width + slack &&
                   y >= box.top - slack && y <= box.top + box.height + slack;
    if (inside && box.width * box.height < bestArea) { best = i; bestArea = box.width * box.height; }
  });
  return best;
}

// Where an object is drawn: its start while it is being dragged, else where the run has it.
function shownPosition(i) {
  if (app.drag && app.drag.object === i) return app.drag.shown;
  if (!app.sim || i >= app.sim.count) return app.level.objects[i];
  return app.sim.at(Math.min(app.frame, app.sim.reached), i);
}

function followSelected() {
  if (!app.follow || !app.sim) return;
  const at = shownPosition(app.selected);
  const { width, height } = canvasSize();
  app.view.ox = width / 2 - at.x * app.view.scale;
  app.view.oy = height / 2 - at.y * app.view.scale;
}

function drawMap() {
  const ratio = window.devicePixelRatio || 1;
  const { width, height } = canvasSize();
  if (mapCanvas.width !== Math.round(width * ratio) || mapCanvas.height !== Math.round(height * ratio)) {
    mapCanvas.width = Math.round(width * ratio);
    mapCanvas.height = Math.round(height * ratio);
  }
  followSelected();
  const context = mapCanvas.getContext("2d");
  context.setTransform(ratio, 0, 0, ratio, 0, 0);
  context.clearRect(0, 0, width, height);
  const { scale, ox, oy } = app.view;
  context.imageSmoothingEnabled = false;
  context.drawImage(sceneryCanvas, ox, oy, app.scenery.width * scale, app.scenery.height * scale);
  context.strokeStyle = "#8f8d86";
  context.lineWidth = 1;
  context.strokeRect(ox - 0.5, oy - 0.5, app.scenery.width * scale + 1, app.scenery.height * scale + 1);
  drawGrid(context, width, height);
  if (!app.sim) return;
  drawTrails(context);
  drawGhosts(context);
  drawObjects(context);
  drawReach(context);
  drawProbes(context);
  drawOutsideArrows(context, width, height);
}

function drawGrid(context, width, height) {
  const cell = app.cell * app.view.scale;
  if (!app.showGrid || cell < 6) return;
  const { scale, ox, oy } = app.view;
  const left = Math.max(0, Math.floor(-ox / cell)), right = Math.min(app.scenery.width / app.cell, Math.ceil((width - ox) / cell));
  const top = Math.max(0, Math.floor(-oy / cell)), bottom = Math.min(app.scenery.height / app.cell, Math.ceil((height - oy) / cell));
  context.strokeStyle = "rgba(60, 60, 60, 0.13)";
  context.beginPath();
  for (let i = left; i <= right; ++i) { const x = Math.round(ox + i * cell) + 0.5; context.moveTo(x, oy); context.lineTo(x, oy + app.scenery.height * scale); }
  for (let j = top; j <= bottom; ++j) { const y = Math.round(oy + j * cell) + 0.5; context.moveTo(ox, y); context.lineTo(ox + app.scenery.width * scale, y); }
  context.stroke();
}

// At most a few thousand points a trail, so that whole trails of long levels still draw at the display's rate.
const TRAIL_POINTS = 3000;

function trailPath(context, sim, object, from, to) {
  const step = Math.max(1, Math.ceil((to - from) / TRAIL_POINTS));
  context.beginPath();
  for (let f = from; ; f = Math.min(to, f + step)) {
    const p = toCanvas(sim.x(f, object) + 0.5, sim.y(f, object) + 0.5);
    if (f === from) context.moveTo(p.x, p.y); else context.lineTo(p.x, p.y);
    if (f === to) break;
  }
  context.stroke();
}

function drawTrails(context) {
  if (app.trail === 0) return;
  const to = Math.min(app.frame, app.sim.reached);
  const from = app.trail < 0 ? 0 : Math.max(0, to - app.trail);
  context.lineJoin = "round";
  context.globalAlpha = 0.85;
  for (let i = 0; i < app.sim.count; ++i) {
    context.lineWidth = i === app.selected ? 3 : 1.5;
    context.strokeStyle = objectColour(i);
    trailPath(context, app.sim, i, from, to);
  }
  context.globalAlpha = 1;
}

function drawGhosts(context) {
  const compare = app.compare;
  if (!compare || !compare.sims.length) return;
  const i = compare.object;
  const object = app.level.objects[i];
  context.lineWidth = 2;
  compare.sims.forEach((sim, k) => {
    if (!sim) return;
    const colour = variantColour(k);
    const to = Math.min(app.frame, sim.reached);
    context.setLineDash([6, 4]);
    context.strokeStyle = colour;
    context.globalAlpha = 0.3;
    trailPath(context, sim, i, 0, sim.reached);
    context.globalAlpha = 0.9;
    trailPath(context, sim, i, 0, to);
    context.setLineDash([]);
    const box = boxAt(object, sim.x(to, i), sim.y(to, i));
    const p = toCanvas(box.left, box.top);
    context.strokeRect(p.x, p.y, box.width * app.view.scale, box.height * app.view.scale);
    const part = compare.parts[k];
    if (part !== null && part <= sim.reached) {
      const q = toCanvas(app.sim.x(part, i) + 0.5, app.sim.y(part, i) + 0.5);
      ring(context, q.x, q.y, 7, colour);
      label(context, `parts at ${part}`, q.x + 9, q.y - 9, colour);
    }
  });
  context.globalAlpha = 1;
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

// Text on a white halo, kept inside the canvas.
function label(context, text, x, y, colour) {
  context.font = "12px system-ui, sans-serif";
  const { width, height } = canvasSize();
  x = Math.max(2, Math.min(x, width - context.measureText(text).width - 2));
  y = Math.max(12, Math.min(y, height - 4));
  context.lineWidth = 3;
  context.strokeStyle = "rgba(255, 255, 255, 0.9)";
  context.strokeText(text, x, y);
  context.fillStyle = colour;
  context.fillText(text, x, y);
}

function drawObjects(context) {
  const scale = app.view.scale;
  app.level.objects.forEach((object, i) => {
    const at = shownPosition(i);
    const box = boxAt(object, at.x, at.y);
    const p = toCanvas(box.left, box.top);
    const w = Math.max(box.width * scale, 3), h = Math.max(box.height * scale, 3);
    context.globalAlpha = 0.85;
    context.fillStyle = objectColour(i);
    context.fillRect(p.x, p.y, w, h);
    context.globalAlpha = 1;
    context.lineWidth = 1;
    context.strokeStyle = "#222";
    context.strokeRect(p.x + 0.5, p.y + 0.5, w - 1, h - 1);
    if (i === app.selected) {
      context.lineWidth = 2;
      context.strokeStyle = "#000";
      context.strokeRect(p.x - 3, p.y - 3, w + 6, h + 6);
      context.strokeStyle = "#fff";
      context.lineWidth = 1;
      context.strokeRect(p.x - 4.5, p.y - 4.5, w + 9, h + 9);
      label(context, object.name, p.x, p.y - 8, "#222");
      // The hot spot: the object's position, where its box hangs from.
      const hot = toCanvas(at.x + 0.5, at.y + 0.5);
      context.lineWidth = 3;
      context.strokeStyle = "#fff";
      context.beginPath();
      context.moveTo(hot.x - 4, hot.y); context.lineTo(hot.x + 4, hot.y);
      context.moveTo(hot.x, hot.y - 4); context.lineTo(hot.x, hot.y + 4);
      context.stroke();
      context.lineWidth = 1;
      context.strokeStyle = "#000";
      context.stroke();
    }
  });
}

// The Vaulter's look-ahead: how far ahead it looks for a wall (at its middle) and for a hole (below its feet).
function drawReach(context) {
  const object = app.level.objects[app.selected];
  if (!object || object.plugin !== "Vaulter" || !app.figures) return;
  const at = shownPosition(app.selected);
  const facing = at.dir > 8 && at.dir < 24 ? -1 : 1;
  const middle = at.y - object.box.hotY + object.box.height / 2;
  const wall = app.figures.wallDistance, hole = app.figures.holeDistance;
  context.setLineDash([4, 3]);
  context.lineWidth = 1.5;
  context.strokeStyle = REACH_COLOUR;
  const a = toCanvas(at.x + 0.5, middle), b = toCanvas(at.x + 0.5 + facing * (wall + 1), middle);
  context.beginPath(); context.moveTo(a.x, a.y); context.lineTo(b.x, b.y); context.stroke();
  const c = toCanvas(at.x + 0.5 + facing * hole, at.y), d = toCanvas(at.x + 0.5 + facing * hole, at.y + 10);
  context.beginPath(); context.moveTo(c.x, c.y); context.lineTo(d.x, d.y); context.stroke();
  context.setLineDash([]);
  context.beginPath(); context.moveTo(b.x, b.y - 5); context.lineTo(b.x, b.y + 5); context.stroke();
  label(context, "wall", b.x + facing * 4 - (facing < 0 ? 24 : 0), b.y - 4, REACH_COLOUR);
  label(context, "hole", d.x + 4, d.y + 12, REACH_COLOUR);
}

// The selected object's box on the canvas, which probe rings keep off.
function selectedScreenBox() {
  const object = app.level.objects[app.selected];
  const at = shownPosition(app.selected);
  const box = boxAt(object, at.x, at.y);
  const p = toCanvas(box.left, box.top);
  return { left: p.x, top: p.y, right: p.x + box.width * app.view.scale, bottom: p.y + box.height * app.view.scale };
}

// A ring round the probed pixel; where the ring would cover the object, it is drawn beside the object instead,
// with a leader to the pixel, so that a small object stays visible under its probes.
function probeMarker(context, x, y, colour, radius) {
  const pixel = toCanvas(x + 0.5, y + 0.5);
  let p = pixel;
  const box = selectedScreenBox();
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
function drawProbes(context) {
  const inspect = app.inspected;
  if (!inspect) return;
  const radius = Math.max(4, Math.min(8, app.view.scale));
  for (const call of inspect.calls) {
    if (call.service === "Approach") {
      const a = toCanvas(callArgument(call, 0, ["x1"]) + 0.5, callArgument(call, 1, ["y1"]) + 0.5);
      const b = toCanvas(callArgument(call, 2, ["x2"]) + 0.5, callArgument(call, 3, ["y2"]) + 0.5);
      context.lineWidth = 4;
      context.strokeStyle = "#fff";
      context.beginPath(); context.moveTo(a.x, a.y); context.lineTo(b.x, b.y); context.stroke();
      context.lineWidth = 2;
      context.strokeStyle = PROBE_COLOURS.approach;
      context.stroke();
      if (call.answer && call.outs) probeMarker(context, call.outs[0], call.outs[1], PROBE_COLOURS.answer, radius);
    }
  }
  for (const call of inspect.calls) {
    if (call.service === "TestPosition") {
      probeMarker(context, callArgument(call, 0, ["x"]), callArgument(call, 1, ["y"]),
                  call.answer ? PROBE_COLOURS.free : PROBE_COLOURS.blocked, radius);
    }
  }
}

function drawOutsideArrows(context, width, height) {
  const w = app.scenery.width, h = app.scenery.height;
  app.level.objects.forEach((object, i) => {
    const at = shownPosition(i);
    if (at.x >= 0 && at.x < w && at.y >= 0 && at.y < h) return;
    const edge = toCanvas(Math.max(0, Math.min(w, at.x)), Math.max(0, Math.min(h, at.y)));
    const tip = { x: Math.max(10, Math.min(width - 10, edge.x)), y: Math.max(10, Math.min(height - 10, edge.y)) };
    const target = toCanvas(at.x, at.y);
    const angle = Math.atan2(target.y - tip.y, target.x - tip.x) || 0;
    context.save();
    context.translate(tip.x, tip.y);
    context.rotate(angle);
    context.beginPath();
    context.moveTo(8, 0); context.lineTo(-8, -7); context.lineTo(-8, 7); context.closePath();
    context.fillStyle = objectColour(i);
    context.fill();
    context.lineWidth = 1.5;
    context.strokeStyle = "#fff";
    context.stroke();
    context.restore();
    label(context, `${object.name} (${at.x}, ${at.y})`, Math.min(tip.x + 10, width - 160), Math.max(tip.y - 10, 14), "#222");
  });
}
