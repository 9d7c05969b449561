// The level pixel under the pointer, beside the map's tools, with whether it is solid. Never empty, so that the
// tools' row keeps its height and the map does not move under the pointer.
export function renderCursorPosition(state) {
  const cursor = state.session.cursor;
  const scenery = state.doc.scenery;
  let text = "\u00a0";
  if (cursor) {
    const inside = cursor.x >= 0 && cursor.y >= 0 && cursor.x < scenery.width && cursor.y < scenery.height;
    const kind = inside ? (scenery.solid[cursor.y * scenery.width + cursor.x] ? "solid" : "free") : "outside";
    text = `x ${cursor.x}, y ${cursor.y} (${kind})`;
  }
  const shown = document.getElementById("cursor-position");
  if (shown.textContent !== text) shown.textContent = text;
}
