// The page's state and its flow: every edit re-runs the level from frame 0 and keeps the frame being looked at.

const app = {
  engine: null,
  pluginNames: [],
  level: null,
  scenery: { width: 1, height: 1, solid: new Uint8Array(1) },
  sceneryEdited: false,
  sim: null,
  frame: 0,
  selected: 0,
  playing: false,
  speed: 1,
  trail: 240,
  follow: false,
  cell: 4,
  showGrid: true,
  tool: "select",
  view: { scale: 1, ox: 0, oy: 0 },
  drag: null,
  inspected: null,
  figures: null,
  compare: null,
  files: {},
};

function showMessage(text, isError = false) {
  const message = document.getElementById("message");
  message.textContent = text;
  message.className = isError ? "error" : "";
  message.hidden = !text;
}

// The level's text as the command-line playground reads it, with painted scenery written back as art first.
function currentLevelText() {
  if (app.sceneryEdited) {
    app.level.scenery = sceneryArt(app.scenery.width, app.scenery.height, app.scenery.solid, app.cell);
    app.sceneryEdited = false;
  }
  return levelText(app.level);
}

// Opens `text` as the level; on any fault the current level stays and the fault is shown. Returns the error or null.
// `files` holds the pictures the level names, opened with it; `kept` says what the page shows when it fails.
function openLevel(text, origin, files = {}, kept = "the current level is kept") {
  let parsed;
  try {
    parsed = JSON.parse(text);
  } catch (error) {
    showMessage(`${origin}: not a level file (${error.message}); ${kept}`, true);
    return error.message;
  }
  let sim;
  try {
    sim = new Simulation(app.engine, text, files);
  } catch (error) {
    showMessage(`${origin}: ${error.message}; ${kept}`, true);
    return error.message;
  }
  parsed.objects = parsed.objects.map(normalisedObject);
  replaceRun(sim);
  app.files = files;
  app.level = parsed;
  app.scenery = { width: sim.level.width, height: sim.level.height, solid: sim.run.scenery };
  app.sceneryEdited = false;
  app.frame = 0;
  app.selected = 0;
  app.playing = false;
  clearVariants();
  paintSceneryCanvas();
  fitView();
  renderLevel();
  return null;
}

function replaceRun(sim) {
  app.sim?.close();
  app.sim = sim;
}

// Applies `change` to a copy of the level and re-runs it; a level the engine refuses leaves everything as it was.
function commit(change) {
  const before = cloneLevel(app.level);
  const sceneryBefore = { ...app.scenery, solid: app.scenery.solid.slice() };
  const editedBefore = app.sceneryEdited;
  change(app.level);
  let sim;
  try {
    sim = new Simulation(app.engine, currentLevelText(), app.files);
  } catch (error) {
    app.level = before;
    app.scenery = sceneryBefore;
    app.sceneryEdited = editedBefore;
    paintSceneryCanvas();
    showMessage(`That change was not applied: ${error.message}`, true);
    renderLevel();
    return false;
  }
  showMessage("");
  replaceRun(sim);
  app.frame = Math.min(app.frame, sim.frames);
  app.selected = Math.min(app.selected, app.level.objects.length - 1);
  if (app.compare) runCompare();
  renderLevel();
  return true;
}

function renderLevel() {
  const title = app.level.title ?? "";
  document.getElementById("title").textContent = title || "Untitled level";
  document.title = (title ? title + " · " : "") + "Movement playground";
  document.getElementById("scrub").max = String(app.sim.frames);
  renderLevelFields();
  renderSelection();
  show();
}

function select(index) {
  const listHadFocus = document.getElementById("object-list").contains(document.activeElement);
  app.selected = Math.max(0, Math.min(app.level.objects.length - 1, index));
  renderSelection();
  show();
  const item = document.querySelector(`#object-list li[data-index="${app.selected}"]`);
  item?.scrollIntoView({ block: "nearest" });
  if (listHadFocus) item?.focus();
}

function goTo(frame) {
  app.frame = Math.max(0, Math.min(app.sim.frames, Math.round(frame)));
  show();
}

// Going back means replaying the run from its start; past this many object-frames that waits until the scrubbing
// stops, while the map draws from the kept positions at once.
const REPLAY_AT_ONCE = 200000;
let pendingInspect = 0;

function inspectShownFrame() {
  app.inspected = app.sim.runAt(app.frame).inspect(app.selected);
  renderInspector();
}

// Draws the frame shown and the selected object's state in it.
function show() {
  const sim = app.sim;
  app.frame = sim.advanceTo(app.frame);
  clearTimeout(pendingInspect);
  if (sim.run.frame === app.frame || app.frame * sim.count < REPLAY_AT_ONCE) {
    inspectShownFrame();
  } else {
    app.inspected = null;
    renderInspector();
    pendingInspect = setTimeout(() => { inspectShownFrame(); drawMap(); }, 150);
  }
  renderFigures();
  document.getElementById("scrub").value = String(app.frame);
  document.getElementById("frame-label").textContent =
    `frame ${app.frame} / ${sim.frames} (${(app.frame / FRAMES_PER_SECOND).toFixed(2)} s)`;
  const play = document.getElementById("play");
  play.textContent = app.playing ? "\u275A\u275A" : "\u25B6";
  play.setAttribute("aria-label", app.playing ? "pause" : "play");
  drawMap();
}

let lastTick = 0, carried = 0;
function tick(now) {
  if (!app.playing) return;
  // The first frame time may come before the moment play was pressed.
  carried += Math.max(0, Math.min(250, now - lastTick)) * app.speed * FRAMES_PER_SECOND / 1000;
  lastTick = now;
  const steps = Math.floor(carried);
  carried -= steps;
  if (steps) {
    app.frame = Math.min(app.sim.frames, app.frame + steps);
    if (app.frame === app.sim.frames) app.playing = false;
    show();
  }
  if (app.playing) requestAnimationFrame(tick);
}

function setPlaying(playing) {
  if (playing && app.frame >= app.sim.frames) app.frame = 0;
  app.playing = playing;
  lastTick = performance.now();
  carried = 0;
  show();
  if (playing) requestAnimationFrame(tick);
}

function step(frames) {
  app.playing = false;
  goTo(app.frame + frames);
}

function duplicateSelected() {
  if (app.level.objects.length >= MAX_OBJECTS) return;
  const i = app.selected;
  commit(level => {
    const copy = cloneLevel(level.objects[i]);
    copy.name = copy.name + " copy";
    copy.x += Math.max(4, copy.box.width);
    level.objects.splice(i + 1, 0, copy);
  });
  select(i + 1);
}

function deleteSelected() {
  if (app.level.objects.length <= 1) return;
  const i = app.selected;
  if (app.compare && app.compare.object === i) clearVariants();
  else if (app.compare && app.compare.object > i) app.compare.object -= 1;
  commit(level => { level.objects.splice(i, 1); });
}

function addObject(plugin, x, y) {
  if (app.level.objects.length >= MAX_OBJECTS) {
    showMessage(`A level holds at most ${MAX_OBJECTS} objects.`, true);
    return;
  }
  const count = app.level.objects.filter(object => object.plugin === plugin).length;
  if (commit(level => {
    level.objects.push({ name: `${plugin.toLowerCase()} ${count + 1}`, plugin, x, y, box: { ...DEFAULT_BOXES[plugin] } });
  })) select(app.level.objects.length - 1);
}
