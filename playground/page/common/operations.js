// Edits of the document as plain data, shared by the page and its engine worker, which apply the same operations
// to their own copies in the same order. An operation is a value (it survives postMessage and JSON apart from its
// byte arrays); apply(doc, op) changes the document in place, and invert(doc, op), given the document before op,
// is the operation that puts it back. The history keeps inverses only: the step to redo is the inverse of the
// inverse, computed from the document before the undo.
//
// The document:
//   level           the level file's JSON, objects normalised, without its scenery's pixels: `scenery` is absent
//                   or { picture: name }, the pixels are `scenery` below
//   scenery         { width, height, solid }: one byte a pixel, row by row, 1 solid
//   sceneryCell     the cell of the art the level was read with (null: none), to write it back alike
//   sceneryPainted  the pixels were edited since the level or picture was read
//   files           { name: Uint8Array }: the pictures the level names, as read
//   fileName        the file the level was opened from, or null
//   objectIds       a stable id for each of level.objects, in the same order: what answers come back to
//   compare         null, or the variants of one object compared with it: { object (its id), variants: [{ params
//                   }] }; work a person makes and undoes like any other, but no part of the level file, whose loader
//                   takes only what a game plays
//
// The operations (`label`, optional on any, names the edit for undo and redo):
//   { kind: "set", path, value }          the value at a path in the level (["title"], ["objects", 2, "box",
//                                         "width"]); no value (undefined) takes the key out
//   { kind: "insert", index, object, id } an object, and its id, put at index
//   { kind: "remove", index, select }     the object at index taken out; select: the object selected afterwards
//                                         (by default the one that takes its place)
//   { kind: "paint", rect, bytes }        rect { x, y, width, height } (within the scenery) set to bytes, width x
//   { kind: "paint", rect, value }        height row by row, or all to value (0 or 1); painted: sceneryPainted
//                                         afterwards (true unless given)
//   { kind: "scenery", scenery, painted, picture, files }   the pixels replaced; picture: the name the level's
//                                         scenery key gives (null: none); files: the document's files afterwards
//   { kind: "compare", compare }          the compare replaced (null: none)
//   { kind: "document", document }        another document altogether (every field above)
//   { kind: "batch", ops }                several in order, undone in the reverse order
// Values given to set and insert, and a paint's bytes, are copied in; a scenery's pixels, files and documents are
// taken over, so whoever makes an operation hands them over and changes them no more.

// The fields beside the level and its ids that a document operation replaces.
const DOCUMENT_FIELDS = ["scenery", "sceneryCell", "sceneryPainted", "files", "fileName", "compare"];

function fault(message) {
  throw new Error(`an operation on the document: ${message}`);
}

function parentAt(level, path) {
  if (!Array.isArray(path) || path.length === 0) fault("a set needs a path");
  if (path[0] === "scenery" || (path[0] === "objects" && path.length < 2)) fault(`the path ${JSON.stringify(path)} is not an edit of the level's values`);
  let node = level;
  for (const key of path.slice(0, -1)) {
    node = node?.[key];
    if (node === null || typeof node !== "object") fault(`nothing at ${JSON.stringify(path)}`);
  }
  return node;
}

function checkedRect(scenery, rect) {
  const { x, y, width, height } = rect ?? {};
  const whole = [x, y, width, height].every(Number.isInteger);
  if (!whole || width < 1 || height < 1 || x < 0 || y < 0 || x + width > scenery.width || y + height > scenery.height) {
    fault(`the rectangle ${JSON.stringify(rect)} lies outside the ${scenery.width} x ${scenery.height} scenery`);
  }
  return rect;
}

function paint(doc, op) {
  const { scenery } = doc;
  const { x, y, width, height } = checkedRect(scenery, op.rect);
  if (op.bytes === undefined) {
    const value = op.value ? 1 : 0;
    for (let row = y; row < y + height; ++row) scenery.solid.fill(value, row * scenery.width + x, row * scenery.width + x + width);
  } else {
    if (op.bytes.length !== width * height) fault(`a paint of ${width} x ${height} pixels holds ${op.bytes.length} bytes`);
    for (let row = 0; row < height; ++row) {
      scenery.solid.set(op.bytes.subarray(row * width, (row + 1) * width), (y + row) * scenery.width + x);
    }
  }
  doc.sceneryPainted = op.painted ?? true;
}

// The pixels of rect, as a paint of one value when they are all alike (a cell painted on free ground), else as bytes.
function paintOfRect(doc, rect, painted) {
  const { scenery } = doc;
  const { x, y, width, height } = checkedRect(scenery, rect);
  const bytes = new Uint8Array(width * height);
  for (let row = 0; row < height; ++row) {
    const at = (y + row) * scenery.width + x;
    bytes.set(scenery.solid.subarray(at, at + width), row * width);
  }
  const first = bytes[0];
  // Four pixels at a time: a fill's rectangle may be the whole of a 4096 x 4096 map.
  const words = new Uint32Array(bytes.buffer, 0, bytes.length >> 2), word = first * 0x01010101;
  let alike = true;
  for (let i = 0; i < words.length && alike; ++i) alike = words[i] === word;
  for (let i = words.length << 2; i < bytes.length && alike; ++i) alike = bytes[i] === first;
  return alike ? { kind: "paint", rect: { x, y, width, height }, value: first, painted }
               : { kind: "paint", rect: { x, y, width, height }, bytes, painted };
}

function documentOf(doc) {
  const document = { level: doc.level, objectIds: doc.objectIds };
  for (const field of DOCUMENT_FIELDS) document[field] = doc[field];
  return document;
}

const appliers = {
  set(doc, op) {
    const parent = parentAt(doc.level, op.path);
    const key = op.path[op.path.length - 1];
    if (Array.isArray(parent) && !(Number.isInteger(key) && key >= 0 && key < parent.length && op.value !== undefined)) {
      fault(`the list at ${JSON.stringify(op.path.slice(0, -1))} has no item ${JSON.stringify(key)} to set`);
    }
    if (op.value === undefined) delete parent[key];
    else parent[key] = structuredClone(op.value);
  },
  insert(doc, op) {
    const { objects } = doc.level;
    if (!(Number.isInteger(op.index) && op.index >= 0 && op.index <= objects.length)) fault(`no place ${op.index} for an object`);
    objects.splice(op.index, 0, structuredClone(op.object));
    doc.objectIds.splice(op.index, 0, op.id);
  },
  remove(doc, op) {
    const { objects } = doc.level;
    if (!(Number.isInteger(op.index) && op.index >= 0 && op.index < objects.length)) fault(`no object ${op.index} to remove`);
    objects.splice(op.index, 1);
    doc.objectIds.splice(op.index, 1);
  },
  paint,
  scenery(doc, op) {
    doc.scenery = op.scenery;
    doc.sceneryPainted = Boolean(op.painted);
    doc.files = op.files;
    if (op.picture === null || op.picture === undefined) delete doc.level.scenery;
    else doc.level.scenery = { picture: op.picture };
  },
  compare(doc, op) {
    doc.compare = structuredClone(op.compare ?? null);
  },
  document(doc, op) {
    const { document } = op;
    doc.level = structuredClone(document.level);
    doc.objectIds = [...document.objectIds];
    for (const field of DOCUMENT_FIELDS) doc[field] = document[field] ?? null;
    doc.files ??= {};
    doc.sceneryPainted = Boolean(doc.sceneryPainted);
  },
  batch(doc, op) {
    for (const step of op.ops) apply(doc, step);
  },
};

const inverters = {
  set(doc, op) {
    const parent = parentAt(doc.level, op.path);
    const key = op.path[op.path.length - 1];
    return { kind: "set", path: op.path, value: Object.hasOwn(parent, key) ? parent[key] : undefined };
  },
  insert(doc, op) {
    // Taking an added object out goes back to the one before it (the original of a duplicate).
    return { kind: "remove", index: op.index, select: Math.max(0, op.index - 1) };
  },
  remove(doc, op) {
    return { kind: "insert", index: op.index, object: doc.level.objects[op.index], id: doc.objectIds[op.index] };
  },
  paint(doc, op) {
    return paintOfRect(doc, op.rect, doc.sceneryPainted);
  },
  scenery(doc) {
    const picture = doc.level.scenery?.picture;
    return { kind: "scenery", scenery: doc.scenery, painted: doc.sceneryPainted, picture: typeof picture === "string" ? picture : null, files: doc.files };
  },
  compare(doc) {
    return { kind: "compare", compare: doc.compare };
  },
  document(doc) {
    return { kind: "document", document: documentOf(doc) };
  },
  batch(doc, op) {
    // Each step's inverse is computed from the document as the steps before it leave it, played on copies of
    // both, since applying takes the operation's arrays over.
    return applyAndInvert(cloneDocument(doc), structuredClone(op));
  },
};

function known(op) {
  if (!op || !Object.hasOwn(appliers, op.kind)) fault(`no operation ${JSON.stringify(op?.kind)}`);
  return op.kind;
}

export function apply(doc, op) {
  appliers[known(op)](doc, op);
}

// The operation that undoes op, from the document before it.
export function invert(doc, op) {
  const inverse = inverters[known(op)](doc, op);
  if (op.label !== undefined) inverse.label = op.label;
  return inverse;
}

// apply, returning the inverse: what the page's store does, in one pass over the document.
export function applyAndInvert(doc, op) {
  let inverse;
  if (known(op) === "batch") {
    const steps = op.ops.map(step => applyAndInvert(doc, step));
    inverse = { kind: "batch", ops: steps.reverse() };
  } else {
    inverse = inverters[op.kind](doc, op);
    apply(doc, op);
  }
  if (op.label !== undefined) inverse.label = op.label;
  return inverse;
}

// A copy of the document that shares nothing with it (byte arrays included).
export function cloneDocument(doc) {
  return structuredClone(doc);
}

// What op changed, for whoever keeps something in step with the document: the scenery's painted rectangles,
// whether the scenery or the whole document was replaced, the object to select afterwards (null: no change), and
// every object op put in or set a value of, where each stands afterwards (an edit of several objects at once
// selects them all), and whether the level the engine plays changed (an edit of the compare alone leaves it).
export function changesOf(op, objectCount) {
  const changes = { scenery: [], sceneryReplaced: false, newDocument: false, select: null, objects: [], level: false };
  const touched = index => {
    changes.objects = changes.objects.filter(at => at !== index);
    changes.objects.push(index);
  };
  const note = step => {
    if (step.kind !== "batch") changes.objects = changes.objects.map(at => mapIndex(step, at)).filter(at => at !== null);
    if (step.kind !== "batch" && step.kind !== "compare") changes.level = true;
    switch (step.kind) {
      case "set":
        if (step.path[0] === "objects") {
          changes.select = step.path[1];
          touched(step.path[1]);
        }
        break;
      case "insert":
        changes.select = step.index;
        touched(step.index);
        break;
      case "remove":
        changes.select = step.select ?? step.index;
        break;
      case "paint":
        changes.scenery.push({ ...step.rect });
        break;
      case "scenery":
        changes.sceneryReplaced = true;
        break;
      case "document":
        Object.assign(changes, { sceneryReplaced: true, newDocument: true, select: 0 });
        break;
      case "batch":
        step.ops.forEach(note);
        break;
    }
  };
  note(op);
  if (changes.select !== null) changes.select = Math.max(0, Math.min(objectCount - 1, changes.select));
  return changes;
}

// Where the object at `index` before op stands after it: null when op took it out or replaced the document.
export function mapIndex(op, index) {
  if (index === null) return null;
  switch (op.kind) {
    case "insert": return index >= op.index ? index + 1 : index;
    case "remove": return index === op.index ? null : index > op.index ? index - 1 : index;
    case "document": return null;
    case "batch": return op.ops.reduce((at, step) => mapIndex(step, at), index);
    default: return index;
  }
}

// About how many bytes op holds, for bounding the history: its byte arrays, and its values as JSON text.
export function sizeOf(op) {
  const jsonBytes = value => (value === undefined ? 0 : JSON.stringify(value).length);
  const filesBytes = files => Object.values(files ?? {}).reduce((sum, bytes) => sum + bytes.length, 0);
  switch (op.kind) {
    case "set": return 64 + jsonBytes(op.value);
    case "insert": return 64 + jsonBytes(op.object);
    case "paint": return 64 + (op.bytes?.length ?? 0);
    case "scenery": return 64 + op.scenery.solid.length + filesBytes(op.files);
    case "compare": return 64 + jsonBytes(op.compare);
    case "document": return 64 + op.document.scenery.solid.length + filesBytes(op.document.files) + jsonBytes(op.document.level);
    case "batch": return op.ops.reduce((sum, step) => sum + sizeOf(step), 64);
    default: return 64;
  }
}
