// Levels as files: saved in the command-line playground's format, opened with the pictures they name.

// contents: text, bytes or a Blob.
export function saveFile(contents, fileName, type) {
  const url = URL.createObjectURL(new Blob([contents], { type }));
  const anchor = document.createElement("a");
  anchor.href = url;
  anchor.download = fileName;
  document.body.append(anchor);
  anchor.click();
  anchor.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

export function fileNameFor(title, ending = ".json") {
  const stem = String(title ?? "").toLowerCase().replace(/[^a-z0-9]+/g, "-").replace(/^-+|-+$/g, "").slice(0, 60);
  return (stem || "level") + ending;
}

// A file's size against the most the loader takes of its kind, in the loader's words; checked before it is read,
// so that a huge file costs nothing.
export function refuseOversize(file, kind, maxBytes) {
  if (file.size > maxBytes) throw new Error(`${file.name}: is ${file.size} bytes; a ${kind} is at most ${maxBytes} bytes`);
}

// The files picked together: the level (the .json one, else the first) and the others by name, all as bytes, so
// that the engine reads exactly what the command line would. Throws, in the loader's words, for a file over the
// limits: nothing of it is read.
export async function pickedLevel(fileList, limits) {
  const picked = [...fileList];
  const file = picked.find(candidate => /\.json$/i.test(candidate.name)) ?? picked[0];
  if (!file) return null;
  refuseOversize(file, "level file", limits.maxLevelBytes);
  for (const other of picked) if (other !== file) refuseOversize(other, "picture file", limits.maxPictureBytes);
  const files = {};
  for (const other of picked) if (other !== file) files[other.name] = new Uint8Array(await other.arrayBuffer());
  return { name: file.name, text: new Uint8Array(await file.arrayBuffer()), files };
}

// The engine calls every level it reads "level.json": its message about one, with the level named as the page
// knows it (its file's name, or "the level").
export function levelNamed(error, name) {
  return error.startsWith("level.json") ? name + error.slice("level.json".length) : error;
}

// The engine's message about a level read from a file, naming that file.
export function fileNamed(error, fileName) {
  return error.startsWith("level.json") ? levelNamed(error, fileName) : `${fileName}: ${error}`;
}
