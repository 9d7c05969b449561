// The level as the page keeps it: the level file's own JSON shape, so that saving writes exactly what the
// command-line playground reads. Shared by the page and its engine worker.

export function cloneLevel(level) {
  return structuredClone(level);
}

// The level with each object's params in the order its movement's property grid shows them (a key by its level
// key or its grid name, in any case), so that a saved level reads as the grid does and diffs cleanly; keys the grid
// has no row for keep their order after them. movements: the engine's description of each, with its grid rows.
export function levelInGridOrder(level, movements) {
  if (!Array.isArray(level.objects)) return level;
  const rowsOf = new Map(movements.map(movement => [movement.plugin, movement.properties]));
  const objects = level.objects.map(object => {
    const rows = rowsOf.get(object?.plugin);
    if (!rows || !object.params || typeof object.params !== "object") return object;
    const place = key => {
      const at = rows.findIndex(row => row.key === key || row.name.toLowerCase() === key.toLowerCase());
      return at < 0 ? rows.length : at;
    };
    const params = Object.entries(object.params).map(([key, value], k) => ({ key, value, k, at: place(key) }))
      .sort((a, b) => a.at - b.at || a.k - b.k);
    return { ...object, params: Object.fromEntries(params.map(({ key, value }) => [key, value])) };
  });
  return { ...level, objects };
}

export function levelText(level) {
  return JSON.stringify(level, null, 1) + "\n";
}

// The object in full, as the loader reads it, so that the editor always has every box field to show.
export function normalisedObject(object) {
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
  if (object.goals !== undefined) normal.goals = object.goals;
  if (object.tune !== undefined) normal.tune = object.tune;
  if (object.ghost !== undefined) normal.ghost = object.ghost;
  if (object.group !== undefined) normal.group = object.group;
  return normal;
}

// A parsed level file with its objects normalised; throws with the loader's kind of words when it is no level.
export function normalisedLevel(parsed) {
  if (!parsed || typeof parsed !== "object" || Array.isArray(parsed)) throw new Error("a level file holds one JSON object");
  if (!Array.isArray(parsed.objects)) return parsed;
  return { ...parsed, objects: parsed.objects.map(object => (object && typeof object === "object" ? normalisedObject(object) : object)) };
}
