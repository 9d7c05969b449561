// "Start from here": at a paused frame, where each selected object is and the way it faces become its start, in one
// edit, so that a game maker tries a situation without redrawing the level. A level holds an object's start as its
// position (the hot spot's x and y) and, for a movement that takes its starting direction from a set, that set
// (the engine names the parameter: startDirections); the direction is kept as a set of that one direction where
// the set offers it. Nothing else of the run's state is a level's to hold: the speed, a jump under way, the
// movement's own state (a phase's timer, the surface a crawler holds), the random draws so far, the events that
// have acted. Every other object starts where it did.
import { inTurnWithPropertyEdits, showMessage } from "./actions.js";
import { directionChoices, directionName } from "./directions.js";
import { directionNames } from "./movement_facts.js";
import { objectsText } from "./object_names.js";
import { setValue, sequence } from "./operations.js";
import { selectedIndices } from "./state.js";

// { enabled, text, why }: the button's words, and why it cannot be pressed now.
export function startHereState(state) {
  const { doc, session, engine } = state;
  const count = session.selection.length;
  const text = `Start ${count > 1 ? `these ${count} ` : ""}from frame ${session.frame}`;
  const run = engine.run;
  let why = null;
  if (session.playing) why = "pause at the frame to start from";
  else if (session.frame === 0) why = "frame 0 is where it starts: go to the frame to start from";
  else if (!run || engine.pending || run.version !== doc.version || run.reached < session.frame) why = "the run is still reaching this frame";
  return { enabled: why === null, text, why };
}

function movementOf(state, plugin) {
  return state.engine.description.movements.find(movement => movement.plugin === plugin);
}

// What one object's start becomes: { id, name, x, y, dir, key (its start directions' level key, or null) }.
function startOf(state, index) {
  const object = state.doc.level.objects[index];
  const at = state.engine.run.at(state.session.frame, index);
  return { id: state.doc.objectIds[index], name: object.name, plugin: object.plugin, x: at.x, y: at.y, dir: at.dir,
           key: movementOf(state, object.plugin)?.startDirections ?? null };
}

// The params that start the object facing `start.dir`, through the plug-in's own definition operations, or
// { why } it cannot.
async function facing(app, start, params) {
  const names = directionNames(app.state);
  const facingName = directionName(names, start.dir);
  if (!start.key) return { why: `${start.name}'s movement takes a new direction each phase, so only its position is kept` };
  const rows = await app.engine.call("properties", start.plugin, params);
  const row = rows.result?.find(candidate => candidate.key === start.key);
  if (!row) return { why: rows.error ?? `${start.name} has no row for ${start.key}` };
  if (!directionChoices(row).includes(start.dir)) return { why: `${start.name} faces ${facingName}, which its ${row.name} does not offer, so only its position is kept` };
  const answer = await app.engine.call("setProperty", start.plugin, params, row.id, [start.dir]);
  if (answer.error !== undefined) return { why: answer.error };
  return { params: answer.result.params, words: `facing ${facingName}` };
}

export function startFromHere(app) {
  const { store } = app;
  const { state } = store;
  if (!startHereState(state).enabled) return Promise.resolve();
  const frame = state.session.frame;
  const starts = selectedIndices(state).map(index => startOf(state, index));
  return inTurnWithPropertyEdits(store, async () => {
    const ops = [], told = [], missed = [];
    for (const start of starts) {
      const index = store.state.doc.objectIds.indexOf(start.id);
      if (index < 0) continue;
      const faced = await facing(app, start, store.state.doc.level.objects[index].params ?? {});
      const at = store.state.doc.objectIds.indexOf(start.id);
      if (at < 0) continue;
      ops.push(setValue(["objects", at, "x"], start.x), setValue(["objects", at, "y"], start.y));
      if (faced.params) ops.push(setValue(["objects", at, "params"], faced.params));
      else missed.push(faced.why);
      told.push(`${start.name} at (${start.x}, ${start.y})${faced.words ? ` ${faced.words}` : ""}`);
    }
    if (!ops.length) return;
    const indices = [...new Set(ops.map(op => op.path[1]))];
    store.dispatch(sequence(ops, `start ${objectsText(store.state.doc, indices)} from frame ${frame}`));
    store.update(session => { session.frame = 0; session.playing = false; });
    showMessage(store, `From frame ${frame}: ${told.join("; ")}. ${missed.length ? `${missed.join("; ")}. ` : ""}` +
                       "Speed, a jump under way and the movement's own state start afresh: a level holds only where an " +
                       "object starts and its settings. Undo (Ctrl+Z) puts the start back.");
  });
}
