// The map's view: level pixels to canvas pixels (canvas = offset + level * scale), read from the session. When
// the view follows the selected object, the offset is worked out from where the object is drawn, not stored.

export const MIN_SCALE = 0.05, MAX_SCALE = 64;

// The view that shows the whole scenery in a canvas of `canvas` size.
export function fittedView(scenery, canvas) {
  const scale = Math.min(canvas.width / scenery.width, canvas.height / scenery.height) * 0.96;
  return { scale, ox: (canvas.width - scenery.width * scale) / 2, oy: (canvas.height - scenery.height * scale) / 2 };
}

// The view zoomed by `factor` about the canvas point cx, cy.
export function zoomedView(view, factor, cx, cy) {
  const scale = Math.max(MIN_SCALE, Math.min(MAX_SCALE, view.scale * factor));
  return { scale, ox: cx - (cx - view.ox) * scale / view.scale, oy: cy - (cy - view.oy) * scale / view.scale };
}

// The view the map is drawn with: the session's, or centred on the followed object at `followed` (level pixels).
export function effectiveView(session, followed) {
  const view = session.view;
  if (!session.follow || !followed) return view;
  return { scale: view.scale, ox: session.canvas.width / 2 - followed.x * view.scale, oy: session.canvas.height / 2 - followed.y * view.scale };
}

export function toLevel(view, cx, cy) {
  return { x: (cx - view.ox) / view.scale, y: (cy - view.oy) / view.scale };
}

export function toCanvas(view, x, y) {
  return { x: view.ox + x * view.scale, y: view.oy + y * view.scale };
}

// The box of an object at a position, in level pixels.
export function boxAt(box, x, y) {
  return { left: x - box.hotX, top: y - box.hotY, width: box.width, height: box.height };
}
