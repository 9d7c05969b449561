// The level as the page keeps it: the level file's own JSON shape (so saving writes exactly what the command-line
// playground reads), plus the scenery as one byte a pixel while it is being painted.

const MAX_OBJECTS = 64;
const MAX_FRAMES = 20000;
const MAX_SCENERY_SIDE = 4096;
const EVENT_ACTIONS = ["stop", "bounce", "reverse", "start", "setSpeed", "setDirection", "setGravity"];
const ACTIONS_WITH_BACK_OUT = ["stop", "bounce"];
const ACTIONS_WITH_VALUE = ["setSpeed", "setDirection", "setGravity"];
// A new object's box per movement: a walker stands on its hot spot, a crawler and a mob are held by their middle.
const DEFAULT_BOXES = {
  Vaulter: { width: 6, height: 12, hotX: 3, hotY: 11 },
  Wallhugger: { width: 6, height: 6, hotX: 0, hotY: 0 },
  Wanderer: { width: 6, height: 6, hotX: 3, hotY: 3 },
};

function cloneLevel(level) {
  return JSON.parse(JSON.stringify(level));
}

function levelText(level) {
  return JSON.stringify(level, null, 1) + "\n";
}

// The object in full, as the loader reads it, so that the editor always has every box field to show.
function normalisedObject(object) {
  const box = object.box ?? {};
  const normal = {
    name: object.name ?? object.plugin,
    plugin: object.plugin,
    x: object.x,
    y: object.y,
    box: { width: box.width, height: box.height, hotX: box.hotX ?? 0, hotY: box.hotY ?? 0 },
  };
  if (object.params) normal.params = object.params;
  if (object.events && object.events.length) normal.events = object.events;
  return normal;
}

// Scenery pixels (1 solid) as art rows, with the largest cell that tells the same pixels (the painting grid's cell
// first), so that a saved level stays small and readable.
function sceneryArt(width, height, solid, preferredCell) {
  const uniformAt = cell => {
    if (width % cell || height % cell) return false;
    for (let y = 0; y < height; y += cell) {
      for (let x = 0; x < width; x += cell) {
        const value = solid[y * width + x];
        for (let dy = 0; dy < cell; ++dy) {
          const row = (y + dy) * width + x;
          for (let dx = 0; dx < cell; ++dx) if (solid[row + dx] !== value) return false;
        }
      }
    }
    return true;
  };
  let cell = 1;
  if (preferredCell > 1 && preferredCell <= 64 && uniformAt(preferredCell)) cell = preferredCell;
  else for (let candidate = 64; candidate > 1; --candidate) if (uniformAt(candidate)) { cell = candidate; break; }
  const art = [];
  for (let y = 0; y < height; y += cell) {
    let row = "";
    for (let x = 0; x < width; x += cell) row += solid[y * width + x] ? "#" : ".";
    art.push(row);
  }
  return { cell, art };
}

// The level a plain page opens with: one of each movement on ground with a wall, a pit and blocks, walled in.
function demoLevel() {
  const art = [
    "#..............................................#",
    "#..............................................#",
    "#..............................................#",
    "#..............................................#",
    "#..............................................#",
    "#..............................................#",
    "#.............................#................#",
    "#.............................#................#",
    "#.....#####...................#................#",
    "#.....#####...................#................#",
    "#.....#####...................#................#",
    "#.............................#................#",
    "#.............................#................#",
    "#######################....###########.....#####",
    "#######################....###########.....#####",
    "#######################....###########.....#####",
    "#..............................................#",
    "#..............................................#",
    "#.....................................###......#",
    "#.....................................###......#",
    "#..............................................#",
    "#..............................................#",
    "#..............................................#",
    "################################################",
  ];
  return {
    title: "Three movements: a walker, a crawler and a mob",
    frames: 1200,
    seed: 1,
    scenery: { cell: 8, art },
    objects: [
      { name: "walker", plugin: "Vaulter", x: 24, y: 103, box: { width: 6, height: 12, hotX: 3, hotY: 11 },
        params: { initDirMask: [0], wallTurn: true, holeJump: true } },
      { name: "jumper", plugin: "Vaulter", x: 330, y: 103, box: { width: 6, height: 12, hotX: 3, hotY: 11 },
        params: { initDirMask: [16], wallJump: true, holeTurn: true } },
      { name: "crawler", plugin: "Wallhugger", x: 64, y: 48, box: { width: 6, height: 6, hotX: 0, hotY: 0 },
        params: { initDirMask: [24], rotateDir: 0 } },
      { name: "mob", plugin: "Wanderer", x: 200, y: 160, box: { width: 6, height: 6, hotX: 3, hotY: 3 },
        params: { moveSpeed: 16, moveTime: 40, waitTime: 30, waitRandom: 20 },
        events: [{ on: "collision", do: "bounce", backOut: true }] },
    ],
  };
}
