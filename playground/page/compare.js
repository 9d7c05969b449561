// Up to four variants of one object: the same level and start, other parameters, each in its own engine run, drawn
// as ghost trails with the first frame where each leaves the object's own path.

const MAX_VARIANTS = 4;
// Apart from the probe colours and the black of the Vaulter's reach.
const VARIANT_COLOURS = ["#6a3d9a", "#b15928", "#c51b7d", "#5c7a00"];

function variantColour(k) {
  return VARIANT_COLOURS[k % VARIANT_COLOURS.length];
}

function closeCompareRuns() {
  for (const sim of app.compare?.sims ?? []) sim?.close();
}

// Re-runs every variant over the current level, to its end, and finds where each parts from the object.
function runCompare() {
  const compare = app.compare;
  if (!compare) return;
  closeCompareRuns();
  compare.sims = [];
  compare.parts = [];
  compare.errors = [];
  if (compare.object >= app.level.objects.length) { app.compare = null; return; }
  app.sim.advanceTo(app.sim.frames);
  const i = compare.object;
  for (const variant of compare.variants) {
    const level = cloneLevel(app.level);
    level.objects[i].params = variant.params;
    try {
      const sim = new Simulation(app.engine, levelText(level), app.files);
      sim.advanceTo(sim.frames);
      let part = null;
      for (let f = 0; f <= Math.min(sim.reached, app.sim.reached); ++f) {
        if (sim.x(f, i) !== app.sim.x(f, i) || sim.y(f, i) !== app.sim.y(f, i)) { part = f; break; }
      }
      compare.sims.push(sim);
      compare.parts.push(part);
      compare.errors.push(null);
    } catch (error) {
      compare.sims.push(null);
      compare.parts.push(null);
      compare.errors.push(error.message);
    }
  }
}

function addVariant() {
  const object = app.level.objects[app.selected];
  if (!app.compare || app.compare.object !== app.selected) {
    closeCompareRuns();
    app.compare = { object: app.selected, variants: [], sims: [], parts: [], errors: [] };
  }
  if (app.compare.variants.length >= MAX_VARIANTS) return;
  app.compare.variants.push({ params: cloneLevel(object.params ?? {}) });
  runCompare();
  renderCompare();
  show();
}

function clearVariants() {
  closeCompareRuns();
  app.compare = null;
  renderCompare();
  show();
}

function renderCompare() {
  const container = document.getElementById("variants");
  const result = document.getElementById("compare-result");
  const compare = app.compare;
  document.getElementById("add-variant").disabled =
    Boolean(compare && compare.object === app.selected && compare.variants.length >= MAX_VARIANTS);
  document.getElementById("clear-variants").disabled = !compare;
  if (!compare) { container.replaceChildren(); result.replaceChildren(); return; }
  const object = app.level.objects[compare.object];
  const rows = compare.variants.map((variant, k) => {
    const grid = element("div", { className: "fields" });
    propertyGrid(grid, object.plugin, variant.params, params => {
      variant.params = params;
      runCompare();
      renderCompare();
      show();
    });
    const part = compare.parts[k];
    const summary = element("summary", { textContent: `variant ${k + 1}: ` +
      (compare.errors[k] ?? (part === null ? "never parts from the object's path" : `parts at frame ${part}`)) });
    const details = element("details", { className: "variant", style: `border-left-color:${variantColour(k)}` }, summary, grid);
    const actions = element("div", { className: "row" });
    if (part !== null) {
      const go = element("button", { textContent: `go to frame ${part}` });
      go.addEventListener("click", () => goTo(part));
      actions.append(go);
    }
    const remove = element("button", { textContent: "remove" });
    remove.addEventListener("click", () => {
      compare.variants.splice(k, 1);
      if (!compare.variants.length) { clearVariants(); return; }
      runCompare();
      renderCompare();
      show();
    });
    actions.append(remove);
    details.append(actions);
    return details;
  });
  container.replaceChildren(...rows);
  result.replaceChildren(element("p", { className: "note", textContent: `Comparing ${object.name}.` +
    (compare.object === app.selected ? "" : " Select it to add variants of it.") }));
}
