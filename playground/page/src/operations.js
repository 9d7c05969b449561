// The page's edits, made as the operations of common/operations.js (plain data, applied by the store here and by
// the engine's worker to its copy). Operations never read or write the session.

let lastObjectId = 0;

// An id no object of this page has had: objects keep theirs through every edit, undo and redo.
export function newObjectId() {
  return ++lastObjectId;
}

// A value at a path in the level ("title", ["objects", 2, "box", "width"]); undefined takes the key out.
export function setValue(path, value, label) {
  return { kind: "set", path: [].concat(path), value, label };
}

export function insertObject(index, object, label = `add ${object.name}`) {
  return { kind: "insert", index, object, id: newObjectId(), label };
}

// select: the object selected afterwards (by default the one that takes the removed one's place).
export function removeObject(index, label = "delete an object", select = index) {
  return { kind: "remove", index, select, label };
}

// A rectangle of the scenery set to `bytes` (width x height, row by row), clipped by the caller to the scenery.
export function patchScenery(x, y, width, height, bytes, label = "paint") {
  return { kind: "paint", rect: { x, y, width, height }, bytes, label };
}

// A rectangle of the scenery made solid (value 1) or ground (0), clipped to it; null when nothing of it is left.
export function fillScenery(scenery, x, y, width, height, value, label) {
  const left = Math.max(0, x), top = Math.max(0, y);
  const right = Math.min(scenery.width, x + width), bottom = Math.min(scenery.height, y + height);
  if (right <= left || bottom <= top) return null;
  return { kind: "paint", rect: { x: left, y: top, width: right - left, height: bottom - top }, value: value ? 1 : 0, label };
}

// New scenery in full ({ width, height, solid }, handed over): a level that named a picture names none any more.
export function replaceScenery(doc, scenery, label) {
  return { kind: "scenery", scenery, painted: true, picture: null, files: doc.files, label };
}

// A picture as the scenery: its pixels (as decoded) and the level naming it, with its bytes among the level's
// files, so that the level is saved naming the picture.
export function pictureScenery(doc, scenery, name, bytes, label) {
  return { kind: "scenery", scenery, painted: false, picture: name, files: { ...doc.files, [name]: bytes }, label };
}

// The compare's variants replaced (null: nothing compared).
export function setCompare(compare, label) {
  return { kind: "compare", compare, label };
}

// Another document altogether (a level opened from a file or a link, work restored, a new level).
export function replaceDocument(document, label) {
  return { kind: "document", document, label };
}

// Several operations as one, undone in the reverse order.
export function sequence(ops, label = ops[0]?.label) {
  return { kind: "batch", ops, label };
}
