// Names for new objects: the movement's name or the original's, numbered with the first number no object of the
// level has (a copy of "mob 1" is "mob 2", or "mob 3" once there is a 2).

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
