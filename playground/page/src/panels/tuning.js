// The tuning panel: the selected object's goals (drawn on the map, their numbers edited here), the parameters
// the search may change, "Find settings" with its progress and Cancel, the proposals (each applied with a click)
// or the closest try, and for a movement that jumps, the settings that give a jump asked for.
import { directionNames, limits } from "../movement_facts.js";
import { paramsKey } from "../state.js";
import { proposalColour } from "../tuning/colours.js";
import { shownSettings } from "../tuning/ghost_runs.js";
import {
  KIND_WORDS, REGION_KINDS, addedGoalEdit, clampedRegion, goalKind, goalTitle, goalWords, goalsOf, groundFrames, hasRegion, onGroundAt, regionNotes,
  rowKey, sharedGoalEdit, tunableRows,
  tunedKeys, tunedRange, tuneEdit, tuneEveryEdit, tuneHolder, tuneRangeEdit, withRegion,
} from "../tuning/goals.js";
import { settingsName } from "../tuning/naming.js";
import { goalName, proposalDetails } from "../tuning/proposal_words.js";
import { triedSoFar, triesPerSecond } from "../tuning/search.js";
import { poolSize } from "../tuning/worker_pool.js";
import { showMessage } from "../actions.js";
import { element, numberInput, rebuildIf, showValue } from "./dom.js";
import { renderJumpTargets } from "./jump_targets.js";
import { buildMembership, renderMembership } from "./tuning_membership.js";

// One formatter for every count: toLocaleString makes a new one each call, which a panel redrawn every frame of a
// search feels.
const counting = new Intl.NumberFormat("en-US");
const count = n => counting.format(Math.round(n));
const sortedJson = value => JSON.stringify(value, (key, v) => (v && typeof v === "object" && !Array.isArray(v)
  ? Object.fromEntries(Object.entries(v).sort(([a], [b]) => (a < b ? -1 : 1))) : v));

function objectStart(state, index) {
  const run = state.engine.run;
  if (run && index < run.count && run.reached >= 0) return run.at(0, index);
  return state.doc.level.objects[index];
}

// --- goals ---

// In each selected object that has the goal (tuning/goals.js).
function editGoal(store, g, change, label) {
  store.dispatch(sharedGoalEdit(store.state, g, change, `${label} of`));
}

// The goals without a region, added with a click: what each starts as.
const PLAIN_GOALS = {
  onGround: { title: "on the ground at a frame (or every frame of a range)", make: frames => ({ onGround: frames }) },
  keepMoving: { title: "never standing still longer than a number of frames", make: frames => ({ keepMoving: Math.min(60, frames) }) },
  stayInLevel: { title: "its hot spot never leaves the map", make: () => ({ stayInLevel: true }) },
};

function goalRow(store, goal, g) {
  const kind = goalKind(goal);
  const regionField = (key, label, short) => {
    const input = numberInput(undefined, undefined, value => editGoal(store, g, current => {
      const region = clampedRegion({ ...current[kind], [key]: value }, limits(store.state));
      return withRegion(current, region);
    }, label), `goal ${g + 1} ${label}`);
    input.dataset.focusKey = `goal:${g}:${key}`;
    input.dataset.field = key;
    return element("label", { className: "goal-number", title: label }, short, input);
  };
  // A frame (or a count of frames) of the goal: typed, then written by write(goal, value or null when emptied).
  const frameField = (field, text, placeholder, title, write, least = 0) => {
    const input = element("input", { type: "number", min: String(least), max: String(store.state.doc.level.frames), placeholder,
                                     "aria-label": `goal ${g + 1} ${text}`, title, dataset: { focusKey: `goal:${g}:${field}`, field } });
    input.addEventListener("change", () => {
      const typed = input.value.trim();
      if ((typed === "" && !placeholder) || (typed !== "" && !Number.isFinite(Number(typed)))) { input.value = input.synced ?? ""; return; }
      const frames = store.state.doc.level.frames;
      editGoal(store, g, current => write(current, typed === "" ? null : Math.max(least, Math.min(frames, Math.trunc(Number(typed))))), text);
    });
    return element("label", { className: "goal-number" }, text, input);
  };
  const fields = hasRegion(kind)
    ? [regionField("x", "x", "x"), regionField("y", "y", "y"), regionField("width", "width", "w"), regionField("height", "height", "h")]
    : kind === "onGround" ? [
      frameField("first", "at frame", "", "the first frame it must be on the ground at", (current, first) => onGroundAt(first, Math.max(first, groundFrames(current)[1]))),
      frameField("last", "to frame", "", "the last frame it must be on the ground at, every frame from the first", (current, last) => onGroundAt(Math.min(last, groundFrames(current)[0]), last)),
    ] : kind === "keepMoving" ? [
      frameField("still", "never still for more than", "", "frames in a row it may stand at one place", (current, most) => ({ ...current, keepMoving: most }), 1),
      element("span", { className: "goal-words", textContent: "frames" }),
    ] : [element("span", { className: "goal-words", textContent: goalWords(goal) })];
  const header = [];
  if (kind === "reach") {
    const frameKey = key => (current, frame) => { if (frame === null) delete current[key]; else current[key] = frame; return current; };
    header.push(frameField("from", "from frame", "0", "the first frame it counts from; empty: the level's first", frameKey("from")),
                frameField("by", "by frame", "last", "the frame it must be there by; empty: the level's last frame", frameKey("by")));
  }
  const remove = element("button", { textContent: "remove", title: "remove this goal", dataset: { focusKey: `goal:${g}:remove` } });
  remove.addEventListener("click", () => store.dispatch(sharedGoalEdit(store.state, g, () => null, "remove")));
  const title = element("span", { className: `goal-kind goal-${kind}`, textContent: `${g + 1} ${KIND_WORDS[kind]}` });
  return element("div", { className: "goal", dataset: { goal: String(g), kind } },
                 element("div", { className: "goal-head" }, title, ...header, remove),
                 element("div", { className: "goal-fields" }, ...fields), element("p", { className: "goal-notes note" }));
}

function showGoals(container, state, store) {
  const index = state.session.selected;
  const object = state.doc.level.objects[index];
  const goals = goalsOf(object);
  const none = object.group !== undefined ? `${object.name} has no goals of its own.` : `${object.name} has no goals yet.`;
  rebuildIf(container, JSON.stringify([index, none, goals.map(goal => (hasRegion(goalKind(goal)) ? goalKind(goal) : goal))]), () => goals.length ? goals.map((goal, g) => goalRow(store, goal, g))
    : [element("p", { className: "note", textContent: none })]);
  goals.forEach((goal, g) => {
    const row = container.children[g];
    if (hasRegion(goalKind(goal))) {
      const region = goal[goalKind(goal)];
      for (const key of ["x", "y", "width", "height"]) showValue(row.querySelector(`[data-field="${key}"]`), region[key]);
    }
    const [first, last] = goalKind(goal) === "onGround" ? groundFrames(goal) : [];
    const shownFrames = { from: goal.from, by: goal.by, first, last, still: goal.keepMoving };
    for (const input of row.querySelectorAll("[data-field]")) {
      if (input.dataset.field in shownFrames) showValue(input, shownFrames[input.dataset.field] ?? "");
    }
    const notes = regionNotes(goal, state.doc.scenery, objectStart(state, index)).join("; ");
    const shown = row.querySelector(".goal-notes");
    if (shown.textContent !== notes) shown.textContent = notes;
  });
}

// --- the parameters to tune ---

function showTune(container, state, app) {
  const { store } = app;
  const index = state.session.selected;
  const object = state.doc.level.objects[index];
  const grid = state.engine.grids.get(paramsKey(object.plugin, object.params));
  // Until the grid of new params comes, the ticks shown stay (they name the same rows); another object's go at once.
  const owner = `${index}:${object.plugin}`;
  if (!grid?.rows) {
    if (container.owner !== owner) rebuildIf(container, null, () => []);
    container.owner = owner;
    return;
  }
  container.owner = owner;
  const rows = tunableRows(grid.rows);
  const holderNow = () => tuneHolder(store.state, store.state.session.tuning.wholeGroup);
  rebuildIf(container, JSON.stringify([index, object.plugin, rows.map(rowKey)]), () => {
    const boxes = rows.map(row => {
      const box = element("input", { type: "checkbox", dataset: { focusKey: `tune:${rowKey(row)}`, tune: rowKey(row) } });
      box.addEventListener("change", () => {
        const current = store.state.doc.level.objects[store.state.session.selected];
        const currentGrid = store.state.engine.grids.get(paramsKey(current.plugin, current.params));
        const edit = tuneEdit(holderNow(), currentGrid?.rows ?? grid.rows, rowKey(row), box.checked);
        if (edit.error) { box.checked = !box.checked; showMessage(store, edit.error, true); return; }
        store.dispatch(edit.op);
      });
      const choice = element("label", { className: "tune-choice" }, box, row.name);
      if (row.kind !== "spin") return choice;
      // A number's values to try, "20-60" or "20 to 60"; empty: its whole editor range.
      const range = element("input", { type: "text", size: 6, placeholder: "any", className: "tune-range", "aria-label": `${row.name} range`,
                                       title: `the values of ${row.name} the search tries, as "20-60"; empty: all it takes`,
                                       dataset: { focusKey: `range:${rowKey(row)}`, tuneRange: rowKey(row) } });
      range.addEventListener("change", () => {
        const typed = range.value.trim();
        const match = /^(-?\d+)\s*(?:-|to|\.\.)\s*(-?\d+)$/.exec(typed);
        if (typed !== "" && !match) { range.value = range.synced ?? ""; showMessage(store, `${row.name}: a range is two numbers, as "20-60".`, true); return; }
        const current = store.state.doc.level.objects[store.state.session.selected];
        const currentGrid = store.state.engine.grids.get(paramsKey(current.plugin, current.params));
        store.dispatch(tuneRangeEdit(holderNow(), currentGrid?.rows ?? grid.rows, rowKey(row), match ? [Number(match[1]), Number(match[2])] : null));
      });
      return element("span", { className: "tune-choice" }, choice, range);
    });
    const every = element("button", { textContent: "all", title: "let the search change every parameter", dataset: { focusKey: "tune:all" } });
    every.addEventListener("click", () => {
      const holder = holderNow();
      if (holder.tune !== undefined) store.dispatch(tuneEveryEdit(holder));
    });
    return [...boxes, every];
  });
  const holder = tuneHolder(state, state.session.tuning.wholeGroup);
  const heading = document.getElementById("tune-heading");
  const headingText = holder.path[0] === "groups" ? `The search of ${holder.name} may change` : "The search may change";
  if (heading.textContent !== headingText) heading.textContent = headingText;
  const ticked = tunedKeys(holder, rows);
  for (const box of container.querySelectorAll("input[data-tune]")) showValue(box, ticked.has(box.dataset.tune), "checked");
  for (const field of container.querySelectorAll("input[data-tune-range]")) {
    const row = rows.find(candidate => rowKey(candidate) === field.dataset.tuneRange);
    const range = tunedRange(holder, row);
    field.hidden = !ticked.has(field.dataset.tuneRange);
    showValue(field, range ? `${range[0]}-${range[1]}` : "");
  }
}

// --- the search ---

// The searched object's name as it is now.
// The searched object by its current name (it may have been renamed since), or the group's.
const searchedName = (search, state) =>
  (search.group === null ? state.doc.level.objects[search.object]?.name : undefined) ?? search.objectName;

function statusText(search, state) {
  const tried = triedSoFar(search);
  const rate = `${count(triesPerSecond(search))} tries a second`;
  switch (search.status) {
    case "starting":
      return search.workers ? `Starting ${search.workers} search workers…` : "Writing the level…";
    case "searching": {
      const layers = search.plan.layers;
      const layer = layers[Math.min(search.layer, layers.length - 1)];
      const what = search.finishing ? "measuring the margins of what it found"
        : `settings with ${layer.changed} change${layer.changed === 1 ? "" : "s"}`;
      return `Searching for ${searchedName(search, state)}: ${count(tried)} of ${count(search.plan.planned)} tries planned, ${rate}, on ${search.workers} workers (${what}). ${planText(search)}`;
    }
    case "failed":
      return `The search could not run: ${search.error}`;
    default: {
      const report = search.report;
      if (!report) return `Stopped (${search.reason}).`;
      const seconds = ((search.finishedAt - search.startedAt) / 1000).toFixed(2);
      const how = `${count(report.tried)} of ${count(report.space)} settings tried (${report.search}) in ${seconds} s, ${rate} on ${search.workers} workers`;
      const stopped = search.status === "stopped" ? `Stopped (${search.reason}) after ${count(report.tried)} tries: the best found so far. ` : "";
      const found = report.proposals.length
        ? `${report.proposals.length} setting${report.proposals.length === 1 ? "" : "s"} for ${searchedName(search, state)} meet every goal`
        : "Nothing tried meets every goal";
      return `${stopped}${found}: ${how}.`;
    }
  }
}

// What the search will do and about how long it takes, from its plan and the rate so far.
function planText(search) {
  const { planned, runs } = search.plan;
  const bound = (search.deadline - search.startedAt) / 1000;
  const each = `Each setting is played in ${runs} run${runs === 1 ? "" : "s"}`;
  const rate = triesPerSecond(search);
  const stops = `it stops at ${Math.round(bound)} s with what it found`;
  if (!(rate > 0)) return `${each}; ${stops}.`;
  const elapsed = (performance.now() - search.startedAt) / 1000;
  const about = elapsed + Math.max(0, planned - triedSoFar(search)) / rate;
  const estimate = about > bound ? "more than its time bound in all" : `about ${Math.max(1, Math.round(about))} s in all`;
  return `${each}; ${estimate}; ${stops}.`;
}

function missText(report) {
  const closest = report.closest;
  const own = closest.object === report.object && closest.group === undefined;
  const goal = goalName(report, closest);
  const under = closest.under && closest.under !== "as the level plays" ? ` (${closest.under})` : "";
  const frame = `at frame ${closest.frame}${under}`;
  switch (closest.kind) {
    case "reach": return `it misses ${goal} by ${closest.distance} px (the nearest it gets by frame ${closest.frame}${under})`;
    case "avoid": return `it enters ${goal} ${frame}`;
    case "onGround": return `it is off the ground for ${goal} ${frame}`;
    case "keepMoving": return `it stands still too long for ${goal} ${frame}`;
    case "insideSolid": return `${own ? "it goes" : `${closest.name} goes`} inside solid scenery ${frame}`;
    default: return `it leaves ${goal} ${frame}`;
  }
}

const STALE_TITLE = "the level changed since this search: find settings again";

function resultItem(app, k, entry, text, details, colour, applied, stale) {
  const apply = element("button", { textContent: applied ? "applied" : entry.closest ? "apply anyway" : "apply",
                                    disabled: applied || stale, dataset: { focusKey: `proposal:${k}`, apply: String(k) },
                                    title: stale ? STALE_TITLE : "write these settings into the object (undoable)" });
  apply.addEventListener("click", () => app.tuning.apply(k));
  return element("li", { className: "proposal" }, element("span", { className: "swatch", style: `background:${colour}` }),
                 proposalText(text, details), apply);
}

function proposalText(name, details) {
  return element("span", { className: "proposal-text" }, element("span", { className: "proposal-name", textContent: name }),
                 details ? element("span", { className: "proposal-details", textContent: details }) : "");
}

// A setting that met every goal as the level plays but not under every run: listed, never drawn as a proposal,
// and applied only as one that may fail in a game.
function sometimesItem(app, k, entry, text, applied, stale) {
  const apply = element("button", { textContent: applied ? "applied" : "apply anyway", disabled: applied || stale,
                                    dataset: { focusKey: `sometimes:${k}`, applySometimes: String(k) },
                                    title: stale ? STALE_TITLE : `${entry.proof.text}: in a game it may miss its goals (undoable)` });
  apply.addEventListener("click", () => app.tuning.applySometimes(k));
  return element("li", { className: "proposal" }, proposalText(text, entry.proof.text), apply);
}

function showResults(container, state, app) {
  const search = state.engine.tuning.search;
  const index = state.session.selected;
  const shown = shownSettings(state);
  const searched = search && search.members.includes(index);
  if (!search || !search.report || !["done", "stopped"].includes(search.status) || !searched) {
    const note = search && !searched && search.report ? `The last search was for ${searchedName(search, state)}: select ${search.group === null ? "it" : "a member"} to see what it found.` : "";
    rebuildIf(container, `note:${note}`, () => (note ? [element("p", { className: "note", textContent: note })] : []));
    return;
  }
  const object = state.doc.level.objects[index];
  const rows = app.tuning.rowsOf(search.object);
  const names = directionNames(state);
  const current = sortedJson(object.params ?? {});
  const texts = shown.map(entry => settingsName(entry.changed, rows, names));
  const details = shown.map(entry => (entry.closest ? "" : proposalDetails(search.report, entry, rows)));
  const sometimes = search.report.sometimes ?? [];
  const sometimesTexts = sometimes.map(entry => settingsName(entry.changed, rows, names));
  const isCurrent = entry => sortedJson(entry.params) === current;
  const key = JSON.stringify([search.id, texts, details, sometimesTexts, shown.map(isCurrent), sometimes.map(isCurrent), search.stale]);
  rebuildIf(container, key, () => {
    const parts = [];
    if (search.stale) parts.push(element("p", { className: "note stale", textContent: "The level changed since this search: find settings again before applying." }));
    const list = element("ol", { className: "proposals" });
    shown.forEach((entry, k) => {
      const text = entry.closest ? `closest: ${texts[k]}: ${missText(search.report)}` : texts[k];
      list.append(resultItem(app, k, entry, text, details[k], proposalColour(k), isCurrent(entry), search.stale));
    });
    if (shown.length) parts.push(list);
    if (sometimes.length) {
      parts.push(element("h3", { className: "sometimes-head", textContent: "Hold only sometimes: not proposed" }),
                 element("p", { className: "note", textContent: "These met every goal as the level plays, but not under every run of its random picks." }));
      const others = element("ol", { className: "proposals sometimes" });
      sometimes.forEach((entry, k) => others.append(sometimesItem(app, k, entry, sometimesTexts[k], isCurrent(entry), search.stale)));
      parts.push(others);
    }
    return parts;
  });
}

// --- the panel ---

function buildPanel(app) {
  const { store } = app;
  const drawButtons = REGION_KINDS.map(kind => {
    const button = element("button", { className: `draw-goal goal-${kind}`, textContent: `+ ${KIND_WORDS[kind]}`, dataset: { drawGoal: kind, focusKey: `draw:${kind}` },
                                        title: { reach: "a region it must get to (by a frame)", avoid: "a region it must never enter", stayIn: "a region it must never leave" }[kind] });
    button.addEventListener("click", () => {
      const { doc, session } = store.state;
      const most = limits(store.state).maxGoals;
      if (session.tuning.drawing !== kind && goalsOf(doc.level.objects[session.selected]).length >= most) {
        showMessage(store, `An object takes at most ${most} goals.`, true);
        return;
      }
      store.update(s => { s.tuning.drawing = s.tuning.drawing === kind ? null : kind; s.tuning.goalDrag = null; });
    });
    return button;
  });
  const plainButtons = Object.entries(PLAIN_GOALS).map(([kind, { title, make }]) => {
    const button = element("button", { className: `add-goal goal-${kind}`, textContent: `+ ${KIND_WORDS[kind]}`, title, dataset: { addGoal: kind, focusKey: `add:${kind}` } });
    button.addEventListener("click", () => {
      // Added to every selected object, as a drawn region is.
      const added = addedGoalEdit(store.state, make(store.state.doc.level.frames), limits(store.state).maxGoals);
      if (added.error) showMessage(store, added.error, true); else store.dispatch(added.op);
    });
    return button;
  });
  // A bound of the search, a whole number from 1; empty: the engine's default.
  const boundField = (id, label, title, set) => {
    const field = element("input", { type: "number", min: "1", id, "aria-label": label, title });
    field.addEventListener("change", () => {
      const typed = field.value.trim();
      if (typed !== "" && !(Number(typed) >= 1)) { field.value = field.synced ?? ""; return; }
      set(typed === "" ? null : Number(typed));
    });
    return field;
  };
  const maxTries = boundField("max-tries", "tries at most", "the search's allowance: the same allowance gives the same answer",
                              value => app.tuning.setMaxTries(value));
  const maxSeconds = boundField("max-seconds", "seconds at most", "the search's time bound: then it answers with what it found",
                                value => app.tuning.setMaxSeconds(value));
  const wholeGroup = element("input", { type: "checkbox", id: "whole-group" });
  wholeGroup.addEventListener("change", () => app.tuning.setWholeGroup(wholeGroup.checked));
  const find = element("button", { id: "find-settings", textContent: "Find settings" });
  find.addEventListener("click", () => app.tuning.find());
  const cancel = element("button", { id: "cancel-search", textContent: "Cancel", title: "stop the search; what it found so far is shown" });
  cancel.addEventListener("click", () => app.tuning.stop("cancelled"));
  return [
    element("h2", { textContent: "Tuning by goal" }),
    element("p", { className: "note", id: "tuning-intro" }),
    buildMembership(store),
    element("div", { className: "row" }, ...drawButtons, ...plainButtons),
    element("p", { className: "note", id: "drawing-hint" }),
    element("div", { id: "goal-list" }),
    element("h3", { id: "tune-heading", textContent: "The search may change" }),
    element("div", { id: "tune-list", className: "tune-list" }),
    element("label", { id: "whole-group-choice", className: "tune-choice" }, wholeGroup, element("span", { id: "whole-group-text" })),
    element("div", { className: "row" }, find, cancel, element("label", {}, "tries at most ", maxTries),
            element("label", {}, "seconds at most ", maxSeconds)),
    element("div", { id: "search-status", className: "search-status", role: "status" },
            element("progress", { id: "search-progress", max: 1, value: 0 }), element("span", { id: "search-text" })),
    element("div", { id: "search-results" }),
    element("div", { id: "jump-panel" }),
  ];
}

export function renderTuning(state, app) {
  const panel = document.getElementById("tuning-panel");
  rebuildIf(panel, "tuning", () => buildPanel(app));
  const { session } = state;
  const object = state.doc.level.objects[session.selected];
  const intro = `What ${object.name} must do, drawn on the map: drag a region to move it, its handles to resize it. ` +
                "The search plays the level with the movement's own code.";
  const hint = document.getElementById("drawing-hint");
  const introNode = document.getElementById("tuning-intro");
  if (introNode.textContent !== intro) introNode.textContent = intro;
  const drawing = session.tuning.drawing;
  const hintText = drawing ? `Drag on the map to draw the ${KIND_WORDS[drawing]} region, or click to place a 24 x 24 one. Esc stops.` : "";
  if (hint.textContent !== hintText) hint.textContent = hintText;
  hint.hidden = !drawing;
  for (const button of panel.querySelectorAll("[data-draw-goal]")) button.setAttribute("aria-pressed", String(button.dataset.drawGoal === drawing));
  renderMembership(state);
  showGoals(document.getElementById("goal-list"), state, app.store);
  showTune(document.getElementById("tune-list"), state, app);

  const search = state.engine.tuning.search;
  const running = app.tuning.running();
  const why = app.tuning.whyNot();
  const find = document.getElementById("find-settings");
  find.disabled = Boolean(why);
  const { group, members } = app.tuning.target();
  const whom = group === null ? `settings of ${object.name} that meet its goals` : `settings the ${members.length} members of the group ${group} share, meeting all their goals`;
  find.title = why ?? `search ${whom}, on ${poolSize()} workers`;
  const choice = document.getElementById("whole-group-choice");
  choice.hidden = object.group === undefined;
  if (object.group !== undefined) {
    const size = state.doc.level.objects.filter(other => other.group === object.group).length;
    const text = `search the whole group ${object.group} (${size} objects) with shared settings`;
    const shown = document.getElementById("whole-group-text");
    if (shown.textContent !== text) shown.textContent = text;
    showValue(document.getElementById("whole-group"), session.tuning.wholeGroup, "checked");
  }
  document.getElementById("cancel-search").disabled = !running;
  for (const [id, key, defaultKey] of [["max-tries", "maxTries", "defaultMaxTries"], ["max-seconds", "maxSeconds", "defaultMaxSeconds"]]) {
    const field = document.getElementById(id);
    field.placeholder = String(limits(state)[defaultKey]);
    field.max = String(limits(state)[key]);
    showValue(field, session.tuning[key] ?? "");
  }
  const status = document.getElementById("search-status");
  status.hidden = !search;
  if (search) {
    const text = statusText(search, state);
    const shownText = document.getElementById("search-text");
    if (shownText.textContent !== text) shownText.textContent = text;
    shownText.className = search.status === "failed" ? "error-text" : "";
    const bar = document.getElementById("search-progress");
    bar.hidden = !running;
    if (running && search.plan) bar.value = Math.min(1, triedSoFar(search) / Math.max(1, search.plan.planned));
    else if (running) bar.removeAttribute("value");
  }
  showResults(document.getElementById("search-results"), state, app);
  renderJumpTargets(document.getElementById("jump-panel"), state, app);
}
