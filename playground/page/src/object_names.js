// Names for new objects, and several objects named in a message or an edit's label. A new one takes the
// movement's name or the original's, numbered with the first number no object of the level has (a copy of "mob 1"
// is "mob 2", or "mob 3" once there is a 2).

function firstFree(names, stem, from) {
  const taken = new Set(names);
  for (let n = from; ; ++n) if (!taken.has(`${stem} ${n}`)) return `${stem} ${n}`;
}

export function copyName(names, original) {
  return firstFree(names, original.replace(/\s+\d+$/, "") || original, 2);
}

export function newObjectName(names, plugin) {
  return firstFree(names, plugin.toLowerCase(), 1);
}

// The objects at `indices` in words: "walker", "walker and mob 1", "walker, mob 1 and crawler", "5 objects: walker,
// mob 1, crawler and 2 others".
export function objectsText(doc, indices) {
  const names = indices.map(index => doc.level.objects[index].name);
  if (names.length <= 3) return names.length === 1 ? names[0] : `${names.slice(0, -1).join(", ")} and ${names[names.length - 1]}`;
  return `${names.length} objects: ${names.slice(0, 3).join(", ")} and ${names.length - 3} other${names.length === 4 ? "" : "s"}`;
}
