// Edits as operations on the document: plain objects with apply(doc, changed) and inverse(). apply notes what it
// replaces, so that the inverse puts exactly that back; `changed` hears what apply touched (the scenery, a
// rectangle of it, the selection to show), so that the engine's copy is kept in step and the session follows.
// Operations never read or write the session.

// A value at a path in the level ("title", ["objects", 2, "box", "width"]); undefined removes the key.
export function setValue(path, value, label) {
  path = [].concat(path);
  let before;
  return {
    label,
    apply(doc, changed) {
      const parent = path.slice(0, -1).reduce((node, key) => node[key], doc.level);
      const key = path[path.length - 1];
      before = parent[key];
      if (value === undefined) delete parent[key];
      else parent[key] = structuredClone(value);
      if (path[0] === "objects" && typeof path[1] === "number") changed.select(path[1]);
    },
    inverse() {
      return setValue(path, before, label);
    },
  };
}

export function insertObject(index, object, label = `add ${object.name}`) {
  return {
    label,
    apply(doc, changed) {
      doc.level.objects.splice(index, 0, structuredClone(object));
      changed.select(index);
    },
    inverse() {
      // Taking an added object out goes back to the one before it (the original of a duplicate).
      return removeObject(index, label, Math.max(0, index - 1));
    },
  };
}

// select: the object selected afterwards (by default the one that takes the removed one's place).
export function removeObject(index, label, select = index) {
  let removed;
  return {
    label: label ?? "delete an object",
    apply(doc, changed) {
      [removed] = doc.level.objects.splice(index, 1);
      changed.select(Math.min(select, doc.level.objects.length - 1));
    },
    inverse() {
      return insertObject(index, removed, label ?? `delete ${removed.name}`);
    },
  };
}

// A rectangle of the scenery set to `bytes` (width x height, row by row), clipped by the caller to the scenery.
export function patchScenery(x, y, width, height, bytes, label = "paint") {
  let before, fromBytesBefore;
  return {
    label,
    apply(doc, changed) {
      const scenery = doc.scenery;
      before = new Uint8Array(width * height);
      for (let row = 0; row < height; ++row) {
        const at = (y + row) * scenery.width + x;
        before.set(scenery.solid.subarray(at, at + width), row * width);
        scenery.solid.set(bytes.subarray(row * width, (row + 1) * width), at);
      }
      fromBytesBefore = doc.sceneryFromBytes;
      doc.sceneryFromBytes = true;
      changed.scenery({ x, y, width, height });
    },
    inverse() {
      const undo = patchScenery(x, y, width, height, before, label);
      const apply = undo.apply;
      undo.apply = (doc, changed) => {
        apply(doc, changed);
        doc.sceneryFromBytes = fromBytesBefore;
      };
      return undo;
    },
  };
}

// The scenery's pixels exchanged for `solid` (the same size), which differs from them only inside `rect`: the
// arrays are swapped, not copied, so that an edit of a whole 4096 x 4096 map costs no copy of it. Swapping again
// undoes it, so the operation is its own inverse. The caller hands `solid` over and keeps no reference to it.
export function swapScenery(solid, rect, label) {
  const held = { solid, fromBytes: true };
  const swap = {
    label,
    apply(doc, changed) {
      const { solid: before } = doc.scenery;
      doc.scenery = { ...doc.scenery, solid: held.solid };
      held.solid = before;
      [doc.sceneryFromBytes, held.fromBytes] = [held.fromBytes, doc.sceneryFromBytes];
      changed.scenery(rect);
    },
    inverse: () => swap,
  };
  return swap;
}

// A rectangle of the scenery made solid (value 1) or ground (0).
export function fillScenery(scenery, x, y, width, height, value, label) {
  const left = Math.max(0, x), top = Math.max(0, y);
  const right = Math.min(scenery.width, x + width), bottom = Math.min(scenery.height, y + height);
  if (right <= left || bottom <= top) return null;
  return patchScenery(left, top, right - left, bottom - top, new Uint8Array((right - left) * (bottom - top)).fill(value), label);
}

// New scenery in full (a picture, a blank map): { width, height, solid }, and the level's scenery key with it.
export function replaceScenery(scenery, label) {
  let before;
  return {
    label,
    apply(doc, changed) {
      before = { scenery: doc.scenery, fromBytes: doc.sceneryFromBytes };
      doc.scenery = { ...scenery, solid: scenery.solid.slice() };
      doc.sceneryFromBytes = true;
      changed.sceneryReplaced();
    },
    inverse() {
      return {
        label,
        apply(doc, changed) {
          doc.scenery = before.scenery;
          doc.sceneryFromBytes = before.fromBytes;
          changed.sceneryReplaced();
        },
        inverse: () => replaceScenery(scenery, label),
      };
    },
  };
}

// A picture as the scenery: its pixels (as the browser decoded them) and the level naming it, with its bytes
// among the level's files, so that the level is saved and run as naming the picture.
export function pictureScenery(scenery, name, bytes, label) {
  let before;
  return {
    label,
    apply(doc, changed) {
      before = { scenery: doc.scenery, fromBytes: doc.sceneryFromBytes, files: doc.files, levelScenery: doc.level.scenery };
      doc.scenery = { ...scenery, solid: scenery.solid.slice() };
      doc.sceneryFromBytes = false;
      doc.files = { ...doc.files, [name]: bytes };
      doc.level.scenery = { picture: name };
      changed.sceneryReplaced();
    },
    inverse() {
      return {
        label,
        apply(doc, changed) {
          doc.scenery = before.scenery;
          doc.sceneryFromBytes = before.fromBytes;
          doc.files = before.files;
          doc.level.scenery = before.levelScenery;
          changed.sceneryReplaced();
        },
        inverse: () => pictureScenery(scenery, name, bytes, label),
      };
    },
  };
}

// Another document altogether (a level opened from a file or a link, or work restored).
export function replaceDocument(next, label) {
  let before;
  return {
    label,
    apply(doc, changed) {
      before = { level: doc.level, scenery: doc.scenery, fromBytes: doc.sceneryFromBytes, files: doc.files, fileName: doc.fileName };
      doc.level = structuredClone(next.level);
      doc.scenery = { ...next.scenery, solid: next.scenery.solid.slice() };
      doc.sceneryFromBytes = next.sceneryFromBytes;
      doc.files = next.files;
      doc.fileName = next.fileName ?? null;
      changed.sceneryReplaced();
      changed.select(0);
      changed.newDocument();
    },
    inverse() {
      return replaceDocument({ level: before.level, scenery: before.scenery, sceneryFromBytes: before.fromBytes, files: before.files,
                               fileName: before.fileName }, label);
    },
  };
}

// Several operations as one, undone in the reverse order.
export function sequence(ops, label = ops[0]?.label) {
  return {
    label,
    apply(doc, changed) {
      for (const op of ops) op.apply(doc, changed);
    },
    inverse() {
      return sequence(ops.map(op => op.inverse()).reverse(), label);
    },
  };
}
