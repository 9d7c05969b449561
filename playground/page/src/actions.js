// What a person can ask of the page, as operations on the document or changes of the session. Keys, buttons and
// the map's pointer all come here, so that one intent has one meaning whichever way it is asked.
import { limits } from "./movement_facts.js";
import { newObjectAt, startingParams } from "./new_object.js";
import { copyName, objectsText } from "./object_names.js";
import { insertObject, removeObject, setValue, sequence } from "./operations.js";
import { showMessage } from "./message.js";
import { selectedIndices, selectedObject } from "./state.js";
import { fittedView, zoomedView } from "./view.js";

export { showMessage } from "./message.js";

// Object `index` shown and selected alone.
export function selectObject(store, index) {
  store.update(session => {
    session.selected = index;
    session.selection = [];
  });
}

// Each selected object copied, each copy put after its original and named with the next free number; the copies
// are selected afterwards (an edit of several objects selects them).
export function duplicateSelected(store) {
  const { doc } = store.state;
  const originals = selectedIndices(store.state);
  const most = limits(store.state).maxObjects;
  if (doc.level.objects.length + originals.length > most) {
    const room = most - doc.level.objects.length;
    showMessage(store, `A level holds at most ${most} objects: there is room for ${room} more, and ${originals.length} are selected.`, true);
    return;
  }
  const names = doc.level.objects.map(object => object.name);
  const ops = originals.map((index, k) => {
    const copy = structuredClone(doc.level.objects[index]);
    copy.name = copyName(names, copy.name);
    names.push(copy.name);
    copy.x += Math.max(4, copy.box.width);
    // The copies of the originals before it already stand before this one.
    return insertObject(index + k + 1, copy);
  });
  store.dispatch(sequence(ops, `duplicate ${objectsText(doc, originals)}`));
}

export function deleteSelected(store) {
  const { doc } = store.state;
  const doomed = selectedIndices(store.state);
  if (doomed.length >= doc.level.objects.length) {
    showMessage(store, doomed.length === 1
      ? `${doc.level.objects[doomed[0]].name} is the level's only object, and a level keeps at least one: add another before deleting it.`
      : "Every object is selected, and a level keeps at least one: Ctrl+click one in the list to leave it out.", true);
    return;
  }
  const what = objectsText(doc, doomed);
  // The last first, so that each index still names its object.
  store.dispatch(sequence([...doomed].reverse().map(index => removeObject(index)), `delete ${what}`));
  showMessage(store, `Deleted ${what}. Undo (Ctrl+Z) brings ${doomed.length === 1 ? "it" : "them"} back.`);
}

export function addObject(store, plugin, x, y) {
  const { doc } = store.state;
  const most = limits(store.state).maxObjects;
  if (doc.level.objects.length >= most) {
    showMessage(store, `A level holds at most ${most} objects.`, true);
    return;
  }
  const object = newObjectAt(store.state, plugin, doc.level.objects.map(other => other.name), x, y, doc.scenery);
  const bounces = Boolean(object.events);
  store.dispatch(insertObject(doc.level.objects.length, object));
  if (bounces) showMessage(store, `${object.name} bounces off the scenery through a collision event: its movement tests no scenery itself.`);
}

// The object's movement changed, as one edit: its params under the movement it leaves are held, and one it had
// before gets back the params it had then; one it never had starts as a new object of it does.
export function changeMovement(store, index, plugin) {
  const { doc, session } = store.state;
  const object = doc.level.objects[index];
  if (object.plugin === plugin) return;
  const id = doc.objectIds[index];
  const held = session.heldParams.get(id) ?? new Map();
  held.set(object.plugin, structuredClone(object.params));
  session.heldParams.set(id, held);
  const params = held.has(plugin) ? held.get(plugin) : startingParams(store.state, plugin, object.box, object.x, object.y, doc.scenery);
  store.dispatch(sequence([setValue(["objects", index, "plugin"], plugin), setValue(["objects", index, "params"], params)],
                          `movement of ${object.name}`));
}

// The objects at `indices` moved by dx, dy, in one edit.
export function moveObjects(store, indices, dx, dy) {
  const { objects } = store.state.doc.level;
  const ops = indices.flatMap(index => [setValue(["objects", index, "x"], objects[index].x + dx),
                                        setValue(["objects", index, "y"], objects[index].y + dy)]);
  store.dispatch(sequence(ops, `move ${objectsText(store.state.doc, indices)}`));
}

export function undo(store) {
  store.undo();
}

export function redo(store) {
  store.redo();
}

export function setPlaying(store, playing) {
  store.update(session => {
    if (playing && session.frame >= store.state.doc.level.frames) session.frame = 0;
    session.playing = playing;
  });
}

export function goTo(store, frame) {
  store.update(session => { session.frame = Math.round(frame); });
}

export function step(store, frames) {
  store.update(session => {
    session.playing = false;
    session.frame += frames;
  });
}

export function setFollow(store, follow) {
  store.update(session => { session.follow = follow; });
}

export function zoomCentred(store, factor) {
  store.update(session => { session.view = zoomedView(session.view, factor, session.canvas.width / 2, session.canvas.height / 2); });
}

export function zoomAt(store, factor, cx, cy) {
  store.update(session => { session.view = zoomedView(session.view, factor, cx, cy); });
}

export function fitView(store) {
  store.update(session => {
    session.follow = false;
    session.view = fittedView(store.state.doc.scenery, session.canvas);
  });
}

// Property edits go through the plug-in's own definition operations in the engine, one after another, each on
// the params as the one before left them. An edit goes to each of `targets`, [{ plugin, read, row }]: read() gives
// its params at the edit's turn (null or undefined: it is gone, and left out), row the id of the row in its plugin's grid
// (by default the property's own); the engine's answers, the params of each target in order (undefined for one
// left out), go to store(results, mergeKey) together, so that an edit of several objects is one edit. `how`: the
// control edited (an edit of it still waiting for its turn takes the newer value instead of queueing another, so a
// slider dragged fast sends only what is needed; the control counts its edits in flight, which keeps older answers
// from overwriting it), the merge key that makes the steps of one drag one undoable edit, a note of what the page
// itself changed in the value, and for a direction ticked in a set, toggled { dir, on }: each of several targets
// then gets its own set with that direction put in or taken out. value null: the row's default. Resolves once
// stored; what was kept other than asked is told, a refused edit too, and its grid shown afresh.
let propertyEdits = Promise.resolve();

async function valueFor(app, target, params, row, edit) {
  if (!edit.toggled) return edit.value;
  const rows = await app.engine.call("properties", target.plugin, params);
  const own = rows.result?.find(candidate => candidate.id === row)?.value ?? [];
  const { dir, on } = edit.toggled;
  return on ? [...new Set([...own, dir])] : own.filter(other => other !== dir);
}

export function editProperty(app, targets, store, property, value, grid, how = {}) {
  const { control = null, mergeKey = null, note = null } = how;
  const toggled = targets.length > 1 ? how.toggled ?? null : null;
  if (control?.waitingEdit) {
    Object.assign(control.waitingEdit, { value, mergeKey, note, toggled });
    return propertyEdits;
  }
  const edit = { value, mergeKey, note, toggled };
  if (control) {
    control.waitingEdit = edit;
    control.editsInFlight = (control.editsInFlight ?? 0) + 1;
  }
  propertyEdits = propertyEdits.then(async () => {
    if (control) control.waitingEdit = null;
    try {
      const results = [];
      let told = null;
      for (const target of targets) {
        const params = target.read();
        if (params === null || params === undefined) { results.push(undefined); continue; }
        const row = target.row ?? property.id;
        const answer = await app.engine.call("setProperty", target.plugin, params, row, await valueFor(app, target, params, row, edit));
        if (answer.error !== undefined) {
          showMessage(app.store, `${property.name}: ${answer.error}`, true);
          grid.builtFor = null;
          return;
        }
        told ??= answer.result.note ?? null;
        results.push(answer.result.params);
      }
      if (results.every(result => result === undefined)) return;
      told ??= edit.note;
      app.store.update(session => { session.propertyNote = told ? { grid: grid.id, owner: grid.owner, property: property.id, text: told } : null; });
      store(results, edit.mergeKey);
      if (told) showMessage(app.store, `${property.name}: ${told}`);
    } finally {
      // The control shows the value stored afresh, even one equal to what it showed before (a value kept at the
      // same bound again).
      if (control && --control.editsInFlight === 0) control.synced = undefined;
    }
  });
  return propertyEdits;
}

// An edit of every selected object's row (targets: [{ index, row }], the objects and their rows, of the grid of
// the selection), each answer stored in the object it was asked for, found by its id wherever it stands by then (an
// object deleted or added before it meanwhile), and in no other: one edit of all of them.
export function editObjectsProperty(app, property, value, how, targets) {
  const { store } = app;
  const asked = targets.map(({ index, row }) => ({ id: store.state.doc.objectIds[index], plugin: store.state.doc.level.objects[index].plugin, row }));
  const indexNow = id => store.state.doc.objectIds.indexOf(id);
  const current = ({ id, plugin }) => {
    const object = store.state.doc.level.objects[indexNow(id)];
    return object?.plugin === plugin ? object : null;
  };
  const read = target => () => { const object = current(target); return object ? object.params ?? {} : null; };
  return editProperty(app, asked.map(target => ({ plugin: target.plugin, row: target.row, read: read(target) })), (results, mergeKey) => {
    const ops = asked.flatMap((target, k) => {
      const object = current(target);
      return object && results[k] !== undefined ? [setValue(["objects", indexNow(target.id), "params"], results[k])] : [];
    });
    if (!ops.length) return;
    const names = ops.map(op => op.path[1]);
    store.dispatch(sequence(ops, `${property.name} of ${objectsText(store.state.doc, names)}`), mergeKey);
  }, property, value, document.getElementById("property-grid"), how);
}

// Work that reads and writes params through the engine, run in turn with the property edits, so that each reads the
// params as the edits before it left them. Resolves once it is done; a fault in it is shown.
export function inTurnWithPropertyEdits(store, work) {
  propertyEdits = propertyEdits.then(work).catch(error => showMessage(store, String(error?.message ?? error), true));
  return propertyEdits;
}

// Resolves once every property edit asked for so far is stored.
export function propertyEditsDone() {
  return propertyEdits;
}
