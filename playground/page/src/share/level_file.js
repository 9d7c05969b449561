// Levels as files: saved in the command-line playground's format, opened with the pictures they name.

// contents: text or bytes.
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

export function fileNameFor(title) {
  const stem = String(title ?? "").toLowerCase().replace(/[^a-z0-9]+/g, "-").replace(/^-+|-+$/g, "").slice(0, 60);
  return (stem || "level") + ".json";
}

// The files picked together: the level (the .json one, else the first) and the others by name, as bytes.
export async function pickedLevel(fileList) {
  const picked = [...fileList];
  const file = picked.find(candidate => /\.json$/i.test(candidate.name)) ?? picked[0];
  if (!file) return null;
  const files = {};
  for (const other of picked) if (other !== file) files[other.name] = new Uint8Array(await other.arrayBuffer());
  return { name: file.name, text: await file.text(), files };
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
