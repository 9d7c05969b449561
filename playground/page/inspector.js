// What the selected object does in the frame shown: its state in plain words, the numbers a game maker tunes by,
// and every host call it made, with its arguments named.

const FRAMES_PER_SECOND = 60;

function perSecond(speed) {
  return Math.round(speed / 8 * FRAMES_PER_SECOND * 10) / 10;
}

function propertyValue(properties, key) {
  return properties.find(property => property.key === key)?.value;
}

// The numbers behind a movement's parameters, recomputed when the object or its params change.
function movementFigures(object) {
  if (object.plugin === "Vaulter") {
    const jump = app.engine.jumpFigures(object.plugin, object.params ?? {});
    if (jump.error) return { lines: [jump.error] };
    const properties = app.engine.properties(object.plugin, object.params ?? {});
    jump.wallDistance = propertyValue(properties, "wallDistance");
    jump.holeDistance = propertyValue(properties, "holeDistance");
    const jumpLine = jump.frames === null
      ? "a jump never comes back down (with this gravity it rises for ever)"
      : `a jump rises ${jump.height} px, reaches ${jump.distance} px and lasts ${jump.frames} frames ` +
        `(${(jump.frames / FRAMES_PER_SECOND).toFixed(2)} s), measured on flat ground`;
    const walk = propertyValue(properties, "walkSpeed") ?? 0;
    return {
      wallDistance: jump.wallDistance,
      holeDistance: jump.holeDistance,
      lines: [
        `walks ${perSecond(walk)} px/s (${walk / 8} px a frame at 60 frames a second)`,
        jumpLine,
        `looks ${jump.wallDistance} px ahead for a wall and ${jump.holeDistance} px ahead for a hole`,
      ],
    };
  }
  const properties = app.engine.properties(object.plugin, object.params ?? {});
  if (object.plugin === "Wallhugger") {
    const crawl = propertyValue(properties, "crawlSpeed") ?? 0;
    return { lines: [`crawls ${perSecond(crawl)} px/s (${crawl / 8} px a frame at 60 frames a second)`] };
  }
  if (object.plugin === "Wanderer") {
    const speed = propertyValue(properties, "moveSpeed") ?? 0;
    const move = Math.max(1, propertyValue(properties, "moveTime") ?? 0);
    const wait = propertyValue(properties, "waitTime") ?? 0;
    const random = propertyValue(properties, "waitRandom") ?? 0;
    const shortest = Math.max(1, wait - Math.max(0, random - 1)), longest = Math.max(1, wait);
    const seconds = frames => (frames / FRAMES_PER_SECOND).toFixed(2) + " s";
    return {
      lines: [
        `moves ${perSecond(speed)} px/s (${speed / 8} px a frame at 60 frames a second)`,
        `moves for ${move} frames (${seconds(move)}), ${move * speed / 8} px a phase`,
        shortest === longest ? `waits ${longest} frames (${seconds(longest)})`
                             : `waits ${shortest} to ${longest} frames (${seconds(shortest)} to ${seconds(longest)})`,
      ],
    };
  }
  return { lines: [] };
}

// A direction mask as the bits it sets, the named directions by name.
function maskText(mask) {
  const dirs = [];
  for (let dir = 0; dir < 32; ++dir) if ((mask >>> dir) & 1) dirs.push(directionName(dir));
  const hex = "0x" + (mask >>> 0).toString(16).toUpperCase().padStart(8, "0");
  return dirs.length === 32 ? `${hex} (every direction)` : `${hex} (${dirs.join(", ") || "none"})`;
}

function callText(call) {
  const args = call.args.map(arg => `${arg.name} ${arg.name === "dirMask" ? maskText(arg.value) : arg.value}`).join(", ");
  let text = `${call.service}(${args})`;
  if (call.answer !== undefined && call.answer !== null) {
    const words = { TestPosition: ["blocked", "free"], Approach: ["nothing free", "free"] }[call.service];
    text += ` → ${call.answer}` + (words ? ` (${words[call.answer ? 1 : 0]})` : "");
  }
  if (call.outs) text += ` at (${call.outs[0]}, ${call.outs[1]})`;
  return text;
}

// The figures change only with the object's movement and params, not from frame to frame: played frames reuse them.
let figuresKey = null;
function renderFigures() {
  const object = app.level.objects[app.selected];
  const key = JSON.stringify([object.plugin, object.params ?? {}]);
  if (key === figuresKey) return;
  figuresKey = key;
  app.figures = movementFigures(object);
  const box = document.getElementById("figures");
  box.replaceChildren(...app.figures.lines.map(line => element("div", { textContent: line })));
}

function renderInspector() {
  const inspect = app.inspected;
  const state = document.getElementById("state");
  const calls = document.getElementById("calls");
  if (!inspect) { state.replaceChildren(); calls.replaceChildren(); return; }
  const row = (name, value) => {
    const tr = element("tr", { dataset: { field: name } });
    tr.insertCell().textContent = name;
    tr.insertCell().textContent = String(value);
    return tr;
  };
  const rows = [
    row("position", `${inspect.x}, ${inspect.y}`),
    row("direction", `${inspect.dirName} (${inspect.dir})`),
    row("speed", `${inspect.speed} (${perSecond(inspect.speed)} px/s)`),
    row("animation", inspect.anim),
  ];
  for (const item of inspect.state) rows.push(row(item.name, item.text ?? item.value));
  state.replaceChildren(...rows);
  document.getElementById("events-now").textContent = inspect.events.length ? "Events: " + inspect.events.join("; ") : "";
  calls.replaceChildren(...inspect.calls.map(call => element("li", { textContent: callText(call) })));
}

function renderLegend() {
  const swatch = draw => {
    const canvas = element("canvas", { width: 28, height: 28 });
    const context = canvas.getContext("2d");
    context.scale(2, 2);
    draw(context);
    return canvas;
  };
  const ring = colour => swatch(context => {
    context.beginPath(); context.arc(7, 7, 5, 0, Math.PI * 2);
    context.lineWidth = 2; context.strokeStyle = colour; context.stroke();
  });
  const line = (colour, dash) => swatch(context => {
    context.setLineDash(dash); context.lineWidth = 2; context.strokeStyle = colour;
    context.beginPath(); context.moveTo(1, 7); context.lineTo(13, 7); context.stroke();
  });
  document.getElementById("legend").replaceChildren(
    element("span", {}, ring(PROBE_COLOURS.free), "TestPosition: free"),
    element("span", {}, ring(PROBE_COLOURS.blocked), "blocked"),
    element("span", {}, line(PROBE_COLOURS.approach, []), "Approach"),
    element("span", {}, ring(PROBE_COLOURS.answer), "its answer"),
    element("span", {}, line(REACH_COLOUR, [3, 2]), "Vaulter's wall and hole reach"),
    element("span", {}, line(VARIANT_COLOURS[0], [4, 3]), "compare variant"));
}
