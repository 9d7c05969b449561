// Start-up: the engine, then the level the page carries (--replay writes it into #embedded-level) or the demo,
// then a level from the link, if the address holds one.

// For the browser tests only, not part of the page a person uses: the state behind what is drawn.
//   level() the level's text; frame(); seek(n) -> frame shown; objectState(i) = the run's inspect(i) at the frame
//   shown; setLevel(text) -> null or the error shown; track(i) -> [{x, y, dir}] for every frame of the level;
//   levelToClient(x, y) -> the page point over a level pixel; message() -> the message shown; selected(); playing();
//   compareParts() -> the frame where each variant parts (null: never).
function testInterface() {
  return {
    level: () => currentLevelText(),
    frame: () => app.frame,
    seek: frame => { app.playing = false; goTo(frame); return app.frame; },
    objectState: i => app.sim.runAt(app.frame).inspect(i),
    setLevel: text => openLevel(text, "the test's level"),
    track: i => {
      app.sim.advanceTo(app.sim.frames);
      return Array.from({ length: app.sim.reached + 1 }, (_, f) => {
        const at = app.sim.at(f, i);
        return { x: at.x, y: at.y, dir: at.dir };
      });
    },
    levelToClient: (x, y) => {
      const bounds = mapCanvas.getBoundingClientRect();
      const p = toCanvas(x, y);
      return { x: bounds.left + p.x, y: bounds.top + p.y };
    },
    message: () => (document.getElementById("message").hidden ? "" : document.getElementById("message").textContent),
    selected: () => app.selected,
    playing: () => app.playing,
    compareParts: () => (app.compare ? app.compare.parts.slice() : []),
  };
}

async function start() {
  if (typeof PlaygroundEngine === "undefined") {
    showMessage("This page was built without its engine: build it with cmake --workflow --preset wasm.", true);
    return;
  }
  app.engine = await PlaygroundEngine.create();
  app.pluginNames = app.engine.plugins().map(entry => entry.plugin);
  const addPlugin = document.getElementById("add-plugin");
  for (const name of app.pluginNames) addPlugin.add(new Option(name, name));
  renderLegend();
  const embedded = JSON.parse(document.getElementById("embedded-level").textContent);
  const kept = "the demo level is shown instead";
  if (typeof embedded !== "string" || openLevel(embedded, "the embedded level", {}, kept) !== null) {
    const fault = document.getElementById("message").textContent;
    openLevel(levelText(demoLevel()), "the demo level");
    if (typeof embedded === "string") showMessage(fault, true);
  }
  await openLinkedLevel();
  window.playgroundTest = testInterface();
}

start().catch(error => showMessage(`The page could not start: ${error.message}`, true));
