// Levels as files: saved in the command-line playground's format, opened with the pictures they name.

export function saveTextFile(text, fileName) {
  saveBlob(new Blob([text], { type: "application/json" }), fileName);
}

export function saveBlob(blob, fileName) {
  const url = URL.createObjectURL(blob);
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

// The files picked together: the level (the .json one, else the first) and the others by name, as bytes.
export async function pickedLevel(fileList) {
  const picked = [...fileList];
  const file = picked.find(candidate => /\.json$/i.test(candidate.name)) ?? picked[0];
  if (!file) return null;
  const files = {};
  for (const other of picked) if (other !== file) files[other.name] = new Uint8Array(await other.arrayBuffer());
  return { name: file.name, text: await file.text(), files };
}
