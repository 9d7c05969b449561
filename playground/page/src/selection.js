// Selecting several objects: Ctrl+click adds or takes one out, Shift+click takes the range from the object shown,
// a box dragged on the map takes what it touches, Ctrl+A takes all. Session changes only (state.js describes the
// selection); the edits that act on all of it are in selection_edits.js.
import { objectPosition } from "./scene.js";
import { boxAt } from "./view.js";

// Object `index` added to the selection and shown, or, when it is selected already, taken out (the selection never
// empties: the last one stays).
export function toggleSelected(store, index) {
  store.update(session => {
    const id = store.state.doc.objectIds[index];
    if (!session.selection.includes(id)) {
      session.selection = [...session.selection, id];
      session.selected = index;
      return;
    }
    if (session.selection.length === 1) return;
    session.selection = session.selection.filter(other => other !== id);
    if (session.selected === index) session.selected = store.state.doc.objectIds.indexOf(session.selection[session.selection.length - 1]);
  });
}

// Every object from the one shown to `index`, in the list's order; the one shown stays shown, so that a second
// Shift+click takes another range from it.
export function selectRange(store, index) {
  store.update(session => {
    const { objectIds } = store.state.doc;
    const low = Math.min(session.selected, index), high = Math.max(session.selected, index);
    session.selection = objectIds.slice(low, high + 1);
  });
}

export function selectAll(store) {
  store.update(session => { session.selection = [...store.state.doc.objectIds]; });
}

// The indices of the objects whose boxes, where the map draws them, touch the box from `from` to `to` (level pixels).
export function objectsInBox(state, from, to) {
  const left = Math.min(from.x, to.x), right = Math.max(from.x, to.x);
  const top = Math.min(from.y, to.y), bottom = Math.max(from.y, to.y);
  return state.doc.level.objects.flatMap((object, i) => {
    const at = objectPosition(state, i);
    const box = boxAt(object.box, at.x, at.y);
    const touches = box.left <= right && box.left + box.width >= left && box.top <= bottom && box.top + box.height >= top;
    return touches ? [i] : [];
  });
}

// What the box touches becomes the selection (adding: joins it); the one shown stays shown when it is still
// selected, else the first the box took is. A box that touches nothing changes nothing.
export function selectInBox(store, from, to, adding) {
  const found = objectsInBox(store.state, from, to);
  if (!found.length) return;
  store.update(session => {
    const { objectIds } = store.state.doc;
    const ids = found.map(index => objectIds[index]);
    session.selection = adding ? [...new Set([...session.selection, ...ids])] : ids;
    if (!session.selection.includes(objectIds[session.selected])) session.selected = found[0];
  });
}
