// What a person can ask of the page, as operations on the document or changes of the session. Keys, buttons and
// the map's pointer all come here, so that one intent has one meaning whichever way it is asked.
import { limits } from "./movement_facts.js";
import { newObjectAt, startingParams } from "./new_object.js";
import { copyName } from "./object_names.js";
import { insertObject, removeObject, setValue, sequence } from "./operations.js";
import { showMessage } from "./message.js";
import { selectedObject } from "./state.js";
import { fittedView, zoomedView } from "./view.js";

export { showMessage } from "./message.js";

export function selectObject(store, index) {
  store.update(session => { session.selected = index; });
}

export function duplicateSelected(store) {
  const { doc, session } = store.state;
  const most = limits(store.state).maxObjects;
  if (doc.level.objects.length >= most) {
    showMessage(store, `A level holds at most ${most} objects.`, true);
    return;
  }
  const copy = structuredClone(doc.level.objects[session.selected]);
  copy.name = copyName(doc.level.objects.map(object => object.name), copy.name);
  copy.x += Math.max(4, copy.box.width);
  store.dispatch(insertObject(session.selected + 1, copy, `duplicate ${doc.level.objects[session.selected].name}`));
}

export function deleteSelected(store) {
  const { doc, session } = store.state;
  const object = doc.level.objects[session.selected];
  if (doc.level.objects.length <= 1) {
    showMessage(store, `${object.name} is the level's only object, and a level keeps at least one: add another before deleting it.`, true);
    return;
  }
  store.dispatch(removeObject(session.selected, `delete ${object.name}`));
  showMessage(store, `Deleted ${object.name}. Undo (Ctrl+Z) brings it back.`);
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

export function moveObject(store, index, x, y) {
  const object = store.state.doc.level.objects[index];
  store.dispatch(sequence([setValue(["objects", index, "x"], x), setValue(["objects", index, "y"], y)], `move ${object.name}`));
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
// the params as the one before left them. readParams() gives the params at the edit's turn; the engine's answer
// goes to store(params, mergeKey). `how`: the control edited (an edit of it still waiting for its turn takes the
// newer value instead of queueing another, so a slider dragged fast sends only what is needed; the control counts
// its edits in flight, which keeps older answers from overwriting it), the merge key that makes the steps of one
// drag one undoable edit, and a note of what the page itself changed in the value. value null: the row's default.
// Resolves once stored; what was kept other than asked is told, a refused edit too, and its grid shown afresh.
let propertyEdits = Promise.resolve();

export function editProperty(app, plugin, readParams, store, property, value, grid, how = {}) {
  const { control = null, mergeKey = null, note = null } = how;
  if (control?.waitingEdit) {
    Object.assign(control.waitingEdit, { value, mergeKey, note });
    return propertyEdits;
  }
  const edit = { value, mergeKey, note };
  if (control) {
    control.waitingEdit = edit;
    control.editsInFlight = (control.editsInFlight ?? 0) + 1;
  }
  propertyEdits = propertyEdits.then(async () => {
    if (control) control.waitingEdit = null;
    try {
      const answer = await app.engine.call("setProperty", plugin, readParams() ?? {}, property.id, edit.value);
      if (answer.error !== undefined) {
        showMessage(app.store, `${property.name}: ${answer.error}`, true);
        grid.builtFor = null;
        return;
      }
      const told = answer.result.note ?? edit.note;
      app.store.update(session => { session.propertyNote = told ? { grid: grid.id, owner: grid.owner, property: property.id, text: told } : null; });
      store(answer.result.params, edit.mergeKey);
      if (told) showMessage(app.store, `${property.name}: ${told}`);
    } finally {
      // The control shows the value stored afresh, even one equal to what it showed before (a value kept at the
      // same bound again).
      if (control && --control.editsInFlight === 0) control.synced = undefined;
    }
  });
  return propertyEdits;
}

// The engine's answer is stored in the object it was asked for, found by its id wherever it stands by then (an
// object deleted or added before it meanwhile), and in no other.
export function editObjectProperty(app, property, value, how) {
  const { store } = app;
  const id = store.state.doc.objectIds[store.state.session.selected];
  const plugin = selectedObject(store.state).plugin;
  const indexNow = () => store.state.doc.objectIds.indexOf(id);
  return editProperty(app, plugin, () => store.state.doc.level.objects[indexNow()]?.params, (params, mergeKey) => {
    const index = indexNow();
    const current = store.state.doc.level.objects[index];
    if (!current || current.plugin !== plugin) return;
    store.dispatch(setValue(["objects", index, "params"], params, `${property.name} of ${current.name}`), mergeKey);
  }, property, value, document.getElementById("property-grid"), how);
}

// Resolves once every property edit asked for so far is stored.
export function propertyEditsDone() {
  return propertyEdits;
}
