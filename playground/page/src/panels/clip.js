// The clip's range and how far its recording has come.
const byId = id => document.getElementById(id);

export function renderClip(state) {
  const clip = state.session.clip;
  const button = byId("export-clip");
  button.disabled = Boolean(clip);
  const frames = String(state.doc.level.frames);
  for (const id of ["clip-from", "clip-to"]) if (byId(id).max !== frames) byId(id).max = frames;
  const text = clip ? `recording frame ${clip.at} of ${clip.from} to ${clip.to}` : "";
  if (byId("clip-status").textContent !== text) byId("clip-status").textContent = text;
}
