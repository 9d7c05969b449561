// The page's edits as data, without a browser: on generated documents, every kind of operation applied and then
// its inverse gives the document back, the inverse of the inverse does the edit again, a copy that went through
// postMessage (as the engine's worker gets it) stays in step, and the history keeps within its bounds while undo
// and redo still give back every document they passed.
import assert from "node:assert/strict";
import { test } from "node:test";
import { apply, applyAndInvert, changesOf, cloneDocument, invert, mapIndex, sizeOf } from "../../playground/page/common/operations.js";
import { History } from "../../playground/page/src/history.js";

// A small seeded generator, so that a failing case can be replayed from its seed.
function generator(seed) {
  let state = seed >>> 0;
  const next = () => {
    state = (state + 0x6D2B79F5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const int = (low, high) => low + Math.floor(next() * (high - low + 1));
  const pick = list => list[int(0, list.length - 1)];
  const chance = p => next() < p;
  return { int, pick, chance };
}

let ids = 0;

function randomObject(g) {
  const object = {
    name: `${g.pick(["walker", "crawler", "mob"])} ${g.int(1, 9)}`,
    plugin: g.pick(["Vaulter", "Wallhugger", "Wanderer"]),
    x: g.int(-50, 300), y: g.int(-50, 300),
    box: { width: g.int(1, 40), height: g.int(1, 40), hotX: g.int(-5, 5), hotY: g.int(-5, 5) },
  };
  if (g.chance(0.6)) object.params = Object.fromEntries(Array.from({ length: g.int(1, 4) }, () => [g.pick(["speed", "gravity", "jumpPower", "initDir"]), g.int(0, 100)]));
  if (g.chance(0.4)) object.events = [{ on: "collision", do: "bounce", backOut: g.chance(0.5) }, ...(g.chance(0.5) ? [{ at: g.int(1, 50), do: "setSpeed", value: g.int(0, 50) }] : [])];
  if (g.chance(0.3)) object.goals = [{ reach: { x: g.int(0, 99), y: g.int(0, 99), width: 8, height: 8 }, by: g.int(0, 60) }];
  return object;
}

function randomScenery(g) {
  const width = g.int(1, 48), height = g.int(1, 32);
  const solid = new Uint8Array(width * height);
  for (let block = g.int(0, 5); block > 0; --block) {
    const x = g.int(0, width - 1), y = g.int(0, height - 1), w = g.int(1, width - x), h = g.int(1, height - y);
    for (let row = y; row < y + h; ++row) solid.fill(1, row * width + x, row * width + x + w);
  }
  if (g.chance(0.3)) for (let i = 0; i < solid.length; ++i) solid[i] = g.int(0, 1);
  return { width, height, solid };
}

function randomDocument(g) {
  const objects = Array.from({ length: g.int(1, 6) }, () => randomObject(g));
  const level = { frames: g.int(1, 600), objects };
  if (g.chance(0.5)) level.title = g.pick(["pit", "blocks", "arena"]);
  if (g.chance(0.4)) level.seed = g.int(0, 1000);
  if (g.chance(0.3)) level.timerCoef = g.pick([0.5, 1, 2]);
  const picture = g.chance(0.3) ? "ground.png" : null;
  if (picture) level.scenery = { picture };
  return {
    level, scenery: randomScenery(g), sceneryCell: picture ? null : g.pick([null, 1, 4, 8]), sceneryPainted: g.chance(0.5),
    files: picture ? { [picture]: Uint8Array.of(137, 80, 78, 71) } : {}, fileName: g.pick([null, "mine.json"]),
    objectIds: objects.map(() => ++ids),
    compare: g.chance(0.5) ? null : randomCompare(g, objects.length),
  };
}

// Variants of one of the first `count` objects (by an id that may be no object's: its object deleted).
function randomCompare(g, count) {
  return { object: g.int(1, ids + count), variants: Array.from({ length: g.int(1, 4) }, () => ({ params: { speed: g.int(0, 99) } })) };
}

function randomRect(g, scenery) {
  const x = g.int(0, scenery.width - 1), y = g.int(0, scenery.height - 1);
  return { x, y, width: g.int(1, scenery.width - x), height: g.int(1, scenery.height - y) };
}

// An operation of `kind` that suits `doc` as it is.
const makers = {
  set(g, doc) {
    const count = doc.level.objects.length, i = g.int(0, count - 1), object = doc.level.objects[i];
    return g.pick([
      () => ({ kind: "set", path: ["title"], value: g.chance(0.3) ? undefined : `title ${g.int(0, 99)}` }),
      () => ({ kind: "set", path: ["frames"], value: g.int(1, 20000) }),
      () => ({ kind: "set", path: ["seed"], value: g.chance(0.5) ? undefined : g.int(0, 99) }),
      () => ({ kind: "set", path: ["objects", i, "x"], value: g.int(-100, 100) }),
      () => ({ kind: "set", path: ["objects", i, "box", "width"], value: g.int(1, 1024) }),
      () => ({ kind: "set", path: ["objects", i, "params"], value: g.chance(0.3) ? undefined : { speed: g.int(0, 99) } }),
      () => (object.params ? { kind: "set", path: ["objects", i, "params", "gravity"], value: g.int(0, 9) }
                           : { kind: "set", path: ["objects", i, "name"], value: "renamed" }),
      () => ({ kind: "set", path: ["objects", i, "events"], value: g.chance(0.5) ? undefined : [{ at: 1, do: "reverse" }] }),
      () => ({ kind: "set", path: ["objects", i], value: randomObject(g) }),
    ])();
  },
  insert(g, doc) {
    return { kind: "insert", index: g.int(0, doc.level.objects.length), object: randomObject(g), id: ++ids };
  },
  remove(g, doc) {
    return { kind: "remove", index: g.int(0, doc.level.objects.length - 1) };
  },
  paintBytes(g, doc) {
    const rect = randomRect(g, doc.scenery);
    return { kind: "paint", rect, bytes: Uint8Array.from({ length: rect.width * rect.height }, () => g.int(0, 1)) };
  },
  paintValue(g, doc) {
    return { kind: "paint", rect: randomRect(g, doc.scenery), value: g.int(0, 1), painted: g.chance(0.8) };
  },
  scenery(g, doc) {
    const picture = g.chance(0.5) ? "other.png" : null;
    return { kind: "scenery", scenery: randomScenery(g), painted: !picture, picture,
             files: picture ? { ...doc.files, [picture]: Uint8Array.of(1, 2, 3) } : doc.files };
  },
  compare(g, doc) {
    return { kind: "compare", compare: g.chance(0.2) ? null : randomCompare(g, doc.level.objects.length) };
  },
  document(g) {
    return { kind: "document", document: randomDocument(g) };
  },
  batch(g, doc) {
    // Each step suits the document as the steps before it leave it.
    const scratch = cloneDocument(doc);
    const ops = Array.from({ length: g.int(2, 4) }, () => {
      const kinds = ["set", "insert", "paintBytes", "paintValue", "scenery", "compare", ...(scratch.level.objects.length > 1 ? ["remove"] : [])];
      const op = makers[g.pick(kinds)](g, scratch);
      apply(scratch, structuredClone(op));
      return op;
    });
    return { kind: "batch", ops, label: "several" };
  },
};

const CASES = 400;

test("for every kind of operation, applying it and then its inverse gives the document back, and redoing it the edit again", () => {
  for (const kind of Object.keys(makers)) {
    for (let seed = 1; seed <= CASES; ++seed) {
      const g = generator(seed * 7919 + kind.length);
      const doc = randomDocument(g);
      const op = makers[kind](g, doc);
      const before = cloneDocument(doc);
      const inverse = invert(doc, op);
      assert.deepEqual(doc, before, `${kind}, seed ${seed}: invert leaves the document as it is`);
      apply(doc, structuredClone(op));
      const after = cloneDocument(doc);
      const redo = invert(doc, inverse);
      apply(doc, inverse);
      assert.deepEqual(doc, before, `${kind}, seed ${seed}: the inverse gives the document back`);
      apply(doc, redo);
      assert.deepEqual(doc, after, `${kind}, seed ${seed}: the inverse of the inverse does the edit again`);
    }
  }
});

test("applyAndInvert gives what invert gives, and the worker's copy of the document, sent each operation, stays in step", () => {
  for (let seed = 1; seed <= 60; ++seed) {
    const g = generator(seed);
    const page = randomDocument(g);
    const worker = structuredClone(page);
    const undos = [];
    for (let step = 0; step < 40; ++step) {
      let op;
      // Now and then the last edit is undone, as the history would.
      if (undos.length && g.chance(0.3)) op = undos.pop();
      else {
        const kinds = Object.keys(makers).filter(kind => kind !== "remove" || page.level.objects.length > 1);
        op = makers[g.pick(kinds)](g, page);
        undos.push(invert(page, op));
      }
      const expected = invert(cloneDocument(page), op);
      const sent = structuredClone(op);
      assert.deepEqual(applyAndInvert(page, op), expected, `seed ${seed}, step ${step}: the inverse`);
      apply(worker, sent);
      assert.deepEqual(worker, page, `seed ${seed}, step ${step}: the copies agree`);
    }
  }
});

test("a malformed operation is refused before it changes the document", () => {
  const g = generator(5);
  const doc = randomDocument(g);
  const { width, height } = doc.scenery;
  const bad = [
    [{ kind: "paint", rect: { x: width - 1, y: 0, width: 2, height: 1 }, value: 1 }, /lies outside/],
    [{ kind: "paint", rect: { x: 0, y: 0, width: 1, height: 1 }, bytes: new Uint8Array(3) }, /holds 3 bytes/],
    [{ kind: "paint", rect: { x: 0.5, y: 0, width: 1, height: height }, value: 1 }, /lies outside/],
    [{ kind: "set", path: ["objects", 99, "x"], value: 1 }, /nothing at/],
    [{ kind: "set", path: ["objects"], value: [] }, /not an edit of the level's values/],
    [{ kind: "set", path: ["scenery"], value: { art: ["#"] } }, /not an edit of the level's values/],
    [{ kind: "remove", index: doc.level.objects.length }, /no object/],
    [{ kind: "insert", index: -1, object: {}, id: 1 }, /no place/],
    [{ kind: "mystery" }, /no operation "mystery"/],
  ];
  const before = cloneDocument(doc);
  for (const [op, message] of bad) {
    assert.throws(() => apply(doc, op), message, JSON.stringify(op));
    assert.deepEqual(doc, before, `${JSON.stringify(op)} left the document as it was`);
  }
});

test("changes and mapped indexes follow what an operation did", () => {
  const cases = [
    [{ kind: "set", path: ["objects", 2, "x"], value: 1 }, 5, { select: 2 }, [0, 1, 2, 3, 4]],
    [{ kind: "set", path: ["title"], value: "t" }, 5, { select: null }, [0, 1, 2, 3, 4]],
    [{ kind: "insert", index: 1, object: {}, id: 1 }, 6, { select: 1 }, [0, 2, 3, 4, 5]],
    [{ kind: "remove", index: 1 }, 4, { select: 1 }, [0, null, 1, 2, 3]],
    [{ kind: "remove", index: 4 }, 4, { select: 3 }, [0, 1, 2, 3, null]],
    [{ kind: "remove", index: 3, select: 2 }, 4, { select: 2 }, [0, 1, 2, null, 3]],
    [{ kind: "paint", rect: { x: 1, y: 2, width: 3, height: 4 }, value: 1 }, 5, { scenery: [{ x: 1, y: 2, width: 3, height: 4 }] }, [0, 1, 2, 3, 4]],
    [{ kind: "document", document: {} }, 2, { newDocument: true, sceneryReplaced: true, select: 0 }, [null, null, null, null, null]],
    [{ kind: "batch", ops: [{ kind: "remove", index: 0 }, { kind: "insert", index: 3, object: {}, id: 2 }] }, 5, { select: 3 }, [null, 0, 1, 2, 4]],
    [{ kind: "compare", compare: null }, 5, { select: null, objects: [] }, [0, 1, 2, 3, 4]],
    // Several objects edited at once, each where it stands afterwards: the copies of 1 and 3 put after them; two
    // objects set, then moved on by one put in before them; one of two set then taken out.
    [{ kind: "batch", ops: [{ kind: "insert", index: 2, object: {}, id: 3 }, { kind: "insert", index: 5, object: {}, id: 4 }] }, 7, { objects: [2, 5] }, [0, 1, 3, 4, 6]],
    [{ kind: "batch", ops: [{ kind: "set", path: ["objects", 2, "x"], value: 1 }, { kind: "set", path: ["objects", 4, "x"], value: 1 },
                            { kind: "set", path: ["objects", 2, "y"], value: 1 }, { kind: "insert", index: 0, object: {}, id: 5 }] }, 6, { objects: [5, 3, 0] }, [1, 2, 3, 4, 5]],
    [{ kind: "batch", ops: [{ kind: "set", path: ["objects", 1, "x"], value: 1 }, { kind: "set", path: ["objects", 3, "x"], value: 1 }, { kind: "remove", index: 1 }] }, 4, { objects: [2] }, [0, null, 1, 2, 3]],
  ];
  for (const [op, count, expected, mapped] of cases) {
    const changes = changesOf(op, count);
    for (const [key, value] of Object.entries(expected)) assert.deepEqual(changes[key], value, `${JSON.stringify(op)}: ${key}`);
    assert.deepEqual([0, 1, 2, 3, 4].map(index => mapIndex(op, index)), mapped, `${JSON.stringify(op)}: indexes`);
  }
});

// A paint stroke's cells, a fill's rectangle: what the page records, on a map of `side` pixels.
function paintEdits(g, doc, count) {
  return Array.from({ length: count }, (_, k) => {
    const size = g.pick([4, 16, doc.scenery.width]);
    const x = g.int(0, doc.scenery.width - size), y = g.int(0, doc.scenery.height - size);
    return k % 3 ? { kind: "paint", rect: { x, y, width: size, height: size }, value: g.int(0, 1) }
                 : { kind: "paint", rect: { x, y, width: size, height: size }, bytes: Uint8Array.from({ length: size * size }, () => g.int(0, 1)) };
  });
}

test("the history stays within its steps and bytes, and undo and redo give back each document it still holds", () => {
  const g = generator(11);
  const side = 256;
  const doc = { ...randomDocument(g), scenery: { width: side, height: side, solid: new Uint8Array(side * side) } };
  const limits = { steps: 40, bytes: 300 * 1024 };
  const history = new History(limits);
  const seen = [cloneDocument(doc)];
  for (const op of paintEdits(g, doc, 200)) {
    history.record(applyAndInvert(doc, op), "paint", seen.length);
    seen.push(cloneDocument(doc));
    assert.ok(history.done.length <= limits.steps, "steps");
    assert.ok(history.bytes() <= limits.bytes + sizeOf(history.done[history.done.length - 1].op), "bytes");
  }
  const kept = history.done.length;
  assert.ok(kept > 1 && kept < 200, `${kept} edits kept`);
  // Back through every kept edit, then forward again, past the documents each step made.
  for (let k = 1; k <= kept; ++k) {
    const entry = history.takeUndo();
    history.undid(entry, applyAndInvert(doc, entry.op));
    assert.deepEqual(doc, seen[seen.length - 1 - k], `undo ${k}`);
  }
  assert.equal(history.canUndo(), false);
  for (let k = kept - 1; k >= 0; --k) {
    const entry = history.takeRedo();
    history.redid(entry, applyAndInvert(doc, entry.op), 0);
    assert.deepEqual(doc, seen[seen.length - 1 - k], `redo to ${k} from the end`);
  }
});

test("a cell painted on ground that is all alike keeps no bytes; a fill keeps its rectangle, not the whole map", () => {
  const side = 1024;
  const doc = { ...randomDocument(generator(3)), scenery: { width: side, height: side, solid: new Uint8Array(side * side) } };
  const cell = invert(doc, { kind: "paint", rect: { x: 8, y: 8, width: 16, height: 16 }, value: 1 });
  assert.equal(cell.bytes, undefined);
  assert.equal(cell.value, 0);
  doc.scenery.solid[20 * side + 20] = 1;
  const fill = invert(doc, { kind: "paint", rect: { x: 0, y: 0, width: 64, height: 32 }, bytes: new Uint8Array(64 * 32).fill(1) });
  assert.equal(fill.bytes.length, 64 * 32);
  assert.ok(sizeOf(fill) < 64 * 32 + 1024);
  // Five hundred fills of a quarter of a 1024 x 1024 map, within 64 MiB.
  const history = new History({ steps: 500, bytes: 64 * 1024 * 1024 });
  for (let k = 0; k < 500; ++k) {
    const op = { kind: "paint", rect: { x: 0, y: 0, width: 512, height: 512 }, bytes: new Uint8Array(512 * 512).fill((k + 1) % 2) };
    history.record(applyAndInvert(doc, op), "fill", k + 1);
  }
  assert.ok(history.bytes() <= 64 * 1024 * 1024, `${history.bytes()} bytes`);
  assert.ok(history.done.length >= 200, `${history.done.length} fills kept`);
});
