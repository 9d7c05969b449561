// Keys, the mouse on the map, the toolbar and the share buttons.

function isTextField(target) {
  if (!(target instanceof Element)) return false;
  if (target.isContentEditable || target.tagName === "TEXTAREA") return true;
  return target.tagName === "INPUT" &&
         ["text", "number", "search", "email", "url", "password", "tel"].includes(target.type);
}

// Keys act on the page whatever has focus (a list, the slider, a button, a check box), except text fields; so
// a focused control never swallows them, and Space never also presses the focused button.
const KEYS = {
  " ": () => setPlaying(!app.playing),
  ArrowLeft: event => step(event.shiftKey ? -10 : -1),
  ArrowRight: event => step(event.shiftKey ? 10 : 1),
  Home: () => step(-app.frame),
  End: () => step(app.sim.frames - app.frame),
  ArrowUp: () => select(app.selected - 1),
  ArrowDown: () => select(app.selected + 1),
  "+": () => zoomCentred(1.25),
  "=": () => zoomCentred(1.25),
  "-": () => zoomCentred(0.8),
  "0": () => { setFollow(false); fitView(); show(); },
  f: () => setFollow(!app.follow),
  d: () => duplicateSelected(),
  Delete: () => deleteSelected(),
};

document.addEventListener("keydown", event => {
  if (event.ctrlKey || event.metaKey || event.altKey || isTextField(event.target) || !app.sim) return;
  const action = KEYS[event.key.length === 1 ? event.key.toLowerCase() : event.key];
  if (!action) return;
  event.preventDefault();
  event.stopPropagation();
  action(event);
}, true);
document.addEventListener("keyup", event => {
  if (event.key === " " && !isTextField(event.target)) event.preventDefault();
}, true);

function zoomCentred(factor) {
  const { width, height } = canvasSize();
  zoomAt(factor, width / 2, height / 2);
  show();
}

function setFollow(follow) {
  app.follow = follow;
  document.getElementById("follow").checked = follow;
  show();
}

function canvasPoint(event) {
  const bounds = mapCanvas.getBoundingClientRect();
  return { cx: event.clientX - bounds.left, cy: event.clientY - bounds.top };
}

let gesture = null;

function paintAt(cx, cy) {
  const { x, y } = toLevel(cx, cy);
  const cell = app.cell;
  const left = Math.floor(x / cell) * cell, top = Math.floor(y / cell) * cell;
  const { width, height, solid } = app.scenery;
  if (left < 0 || top < 0 || left >= width || top >= height) return;
  const value = gesture.value;
  for (let py = top; py < Math.min(height, top + cell); ++py) {
    for (let px = left; px < Math.min(width, left + cell); ++px) solid[py * width + px] = value;
  }
  paintSceneryCells(left, top, cell, value);
  drawMap();
}

mapCanvas.addEventListener("contextmenu", event => event.preventDefault());
mapCanvas.addEventListener("pointerdown", event => {
  if (!app.sim) return;
  mapCanvas.setPointerCapture(event.pointerId);
  const { cx, cy } = canvasPoint(event);
  const { x, y } = toLevel(cx, cy);
  app.playing = false;
  if (event.button !== 0) {
    gesture = { kind: "pan", cx, cy, ox: app.view.ox, oy: app.view.oy };
    return;
  }
  if (app.tool === "paint" || app.tool === "erase") {
    gesture = { kind: "paint", value: app.tool === "paint" ? 1 : 0, before: app.scenery.solid.slice() };
    paintAt(cx, cy);
    return;
  }
  if (app.tool === "add") {
    addObject(document.getElementById("add-plugin").value, Math.round(x), Math.round(y));
    return;
  }
  const hit = objectAtPoint(cx, cy);
  if (hit >= 0) {
    if (hit !== app.selected) select(hit);
    const start = shownPosition(hit);
    gesture = { kind: "drag", object: hit, x, y, moved: false };
    app.drag = { object: hit, start: { ...start }, shown: { ...start } };
    return;
  }
  gesture = { kind: "pan", cx, cy, ox: app.view.ox, oy: app.view.oy };
});
mapCanvas.addEventListener("pointermove", event => {
  if (!gesture) return;
  const { cx, cy } = canvasPoint(event);
  if (gesture.kind === "pan") {
    if (app.follow) setFollow(false);
    app.view.ox = gesture.ox + cx - gesture.cx;
    app.view.oy = gesture.oy + cy - gesture.cy;
    drawMap();
  } else if (gesture.kind === "paint") {
    paintAt(cx, cy);
  } else if (gesture.kind === "drag") {
    const { x, y } = toLevel(cx, cy);
    const dx = Math.round(x - gesture.x), dy = Math.round(y - gesture.y);
    gesture.moved = gesture.moved || dx !== 0 || dy !== 0;
    app.drag.shown = { ...app.drag.start, x: app.drag.start.x + dx, y: app.drag.start.y + dy };
    drawMap();
  }
});
function endGesture(event) {
  if (!gesture) return;
  const ended = gesture;
  gesture = null;
  if (ended.kind === "paint") {
    const painted = app.scenery.solid;
    app.scenery.solid = ended.before;
    commit(() => { app.scenery.solid = painted; app.sceneryEdited = true; });
  } else if (ended.kind === "drag") {
    const { start, shown } = app.drag;
    app.drag = null;
    const dx = shown.x - start.x, dy = shown.y - start.y;
    if (ended.moved && (dx || dy)) {
      commit(level => { level.objects[ended.object].x += dx; level.objects[ended.object].y += dy; });
    } else drawMap();
  }
}
mapCanvas.addEventListener("pointerup", endGesture);
mapCanvas.addEventListener("pointercancel", endGesture);
mapCanvas.addEventListener("wheel", event => {
  event.preventDefault();
  const { cx, cy } = canvasPoint(event);
  zoomAt(event.deltaY < 0 ? 1.2 : 1 / 1.2, cx, cy);
  show();
}, { passive: false });
new ResizeObserver(() => { if (app.sim) drawMap(); }).observe(mapCanvas);

document.getElementById("play").addEventListener("click", () => setPlaying(!app.playing));
document.getElementById("step-back").addEventListener("click", () => step(-1));
document.getElementById("step-forward").addEventListener("click", () => step(1));
document.getElementById("scrub").addEventListener("input", event => { app.playing = false; goTo(Number(event.target.value)); });
document.getElementById("speed").addEventListener("change", event => { app.speed = Number(event.target.value); });
document.getElementById("trail").addEventListener("change", event => { app.trail = Number(event.target.value); show(); });
document.getElementById("follow").addEventListener("change", event => setFollow(event.target.checked));
document.getElementById("zoom-in").addEventListener("click", () => zoomCentred(1.25));
document.getElementById("zoom-out").addEventListener("click", () => zoomCentred(0.8));
document.getElementById("zoom-fit").addEventListener("click", () => { setFollow(false); fitView(); show(); });
for (const radio of document.querySelectorAll("input[name=tool]")) {
  radio.addEventListener("change", () => { app.tool = radio.value; mapCanvas.style.cursor = radio.value === "select" ? "default" : "crosshair"; });
}
document.getElementById("cell").addEventListener("change", event => { app.cell = Number(event.target.value); drawMap(); });
document.getElementById("show-grid").addEventListener("change", event => { app.showGrid = event.target.checked; drawMap(); });
document.getElementById("duplicate").addEventListener("click", duplicateSelected);
document.getElementById("delete").addEventListener("click", deleteSelected);
document.getElementById("add-event").addEventListener("click", () => {
  const i = app.selected;
  commit(level => { (level.objects[i].events ??= []).push({ on: "collision", do: "bounce", backOut: true }); });
});
document.getElementById("add-variant").addEventListener("click", addVariant);
document.getElementById("clear-variants").addEventListener("click", clearVariants);

// A level and the pictures it names may be picked together.
document.getElementById("open-file").addEventListener("change", async event => {
  const picked = [...event.target.files];
  event.target.value = "";
  const file = picked.find(candidate => /\.json$/i.test(candidate.name)) ?? picked[0];
  if (!file) return;
  const files = {};
  for (const other of picked) {
    if (other !== file) files[other.name] = new Uint8Array(await other.arrayBuffer());
  }
  if (openLevel(await file.text(), file.name, files) === null) showMessage(`Opened ${file.name}.`);
});
document.getElementById("save-file").addEventListener("click", () => saveTextFile(currentLevelText(), fileNameFor(app.level.title)));
document.getElementById("copy-link").addEventListener("click", async () => {
  const link = await levelLink(currentLevelText());
  history.replaceState(null, "", link);
  try {
    await navigator.clipboard.writeText(link);
    showMessage(`Link copied (${link.length} characters): opening it shows this level.`);
  } catch {
    showMessage("The address bar now holds the link to this level: copy it from there.");
  }
});
document.getElementById("open-png").addEventListener("change", async event => {
  const file = event.target.files[0];
  event.target.value = "";
  if (!file) return;
  try {
    const picture = await sceneryFromPng(file);
    if (commit(() => { app.scenery = picture; app.sceneryEdited = true; })) {
      paintSceneryCanvas();
      fitView();
      show();
      showMessage(`Scenery from ${file.name}: ${picture.width} x ${picture.height} pixels, solid where opaque.`);
    }
  } catch (error) {
    showMessage(`${error.message}; the scenery is kept`, true);
  }
});
document.getElementById("new-scenery").addEventListener("click", () => {
  const width = Number(document.getElementById("new-width").value), height = Number(document.getElementById("new-height").value);
  if (!(width >= 1 && width <= MAX_SCENERY_SIDE && height >= 1 && height <= MAX_SCENERY_SIDE)) {
    showMessage(`The scenery's sides must be 1 to ${MAX_SCENERY_SIDE} pixels.`, true);
    return;
  }
  if (commit(() => { app.scenery = { width, height, solid: new Uint8Array(width * height) }; app.sceneryEdited = true; })) {
    paintSceneryCanvas();
    fitView();
    show();
  }
});

async function openLinkedLevel() {
  const code = linkedLevelCode(location.hash);
  if (code === null) return;
  try {
    openLevel(await inflatedFromBase64Url(code), "the link");
  } catch (error) {
    showMessage(`${error.message}; the current level is kept`, true);
  }
}
window.addEventListener("hashchange", openLinkedLevel);
