// The mouse on goal regions: drawing a new one (after its button in the tuning panel), moving one (drag inside a
// reach or avoid region, or a fence's edge), resizing one by its handles. Each gesture is shown while it lasts
// (session.tuning.goalDrag) and becomes one operation on the object's goals when the button is let go.
import { limits } from "../movement_facts.js";
import { drawnView } from "../scene.js";
import { toLevel } from "../view.js";
import { canvasBox, handlesOf, handlesShown, shownRegions } from "./goal_layer.js";
import { showMessage } from "../actions.js";
import { CLICKED_SIDE, addedGoalEdit, clampedRegion, sharedGoalEdit, withRegion } from "./goals.js";

// How near, in canvas pixels, the pointer must come to a handle or a fence's edge.
const REACH_PX = 6;
// A press that moves less than this, in canvas pixels, is a click: it places a region of CLICKED_SIDE.
const CLICK_PX = 4;

const sameRegion = (a, b) => a.x === b.x && a.y === b.y && a.width === b.width && a.height === b.height;

// What lies under a canvas point: { shown, sx, sy } with the sides a handle moves, or sx = sy = 0 to move the
// region; null for nothing. overObject: an object is under the point, which then comes before a region's inside.
function regionAt(state, cx, cy, overObject) {
  const view = drawnView(state);
  const regions = shownRegions(state).reverse();
  for (const shown of regions) {
    for (const [sx, sy, x, y] of handlesOf(canvasBox(view, shown.region))) {
      if (Math.abs(cx - x) <= REACH_PX && Math.abs(cy - y) <= REACH_PX) return { shown, sx, sy };
    }
  }
  if (overObject) return null;
  for (const shown of regions) {
    const box = canvasBox(view, shown.region);
    const inside = cx >= box.left && cx <= box.right && cy >= box.top && cy <= box.bottom;
    const near = cx >= box.left - REACH_PX && cx <= box.right + REACH_PX && cy >= box.top - REACH_PX && cy <= box.bottom + REACH_PX;
    const onEdge = near && !(cx > box.left + REACH_PX && cx < box.right - REACH_PX && cy > box.top + REACH_PX && cy < box.bottom - REACH_PX);
    const onFlag = shown.kind === "reach" && cx >= box.left - 2 && cx <= box.left + 18 && cy >= box.top - 24 && cy <= box.top;
    if (shown.kind === "stayIn" ? onEdge : inside || onEdge || onFlag) return { shown, sx: 0, sy: 0 };
  }
  return null;
}

const CURSORS = { "0,0": "move", "-1,-1": "nwse-resize", "1,1": "nwse-resize", "1,-1": "nesw-resize", "-1,1": "nesw-resize",
                  "-1,0": "ew-resize", "1,0": "ew-resize", "0,-1": "ns-resize", "0,1": "ns-resize" };

// The pointer at canvas point cx, cy, not pressed: the region under it shows its handles. Returns the cursor
// there, or null for the map's own.
export function hoverGoals(store, cx, cy, overObject) {
  const state = store.state;
  if (state.session.tuning.drawing) return "crosshair";
  const hit = handlesShown(state) ? regionAt(state, cx, cy, overObject) : null;
  const hover = hit ? { object: state.session.selected, goal: hit.shown.g } : null;
  const shown = state.session.tuning.hover;
  if (hover?.object !== shown?.object || hover?.goal !== shown?.goal) store.update(session => { session.tuning.hover = hover; });
  return hit ? CURSORS[`${hit.sx},${hit.sy}`] : null;
}

function levelPoint(store, cx, cy) {
  return toLevel(drawnView(store.state), cx, cy);
}

function drawGesture(store, kind, cx, cy) {
  const object = store.state.session.selected;
  const from = levelPoint(store, cx, cy);
  // The pixel edges nearest the two corners.
  const regionTo = to => {
    const left = Math.round(Math.min(from.x, to.x)), top = Math.round(Math.min(from.y, to.y));
    return clampedRegion({ x: left, y: top, width: Math.round(Math.max(from.x, to.x)) - left,
                           height: Math.round(Math.max(from.y, to.y)) - top }, limits(store.state));
  };
  let moved = false;
  const show = region => store.update(session => { session.tuning.goalDrag = { object, goal: -1, kind, region }; });
  show(regionTo(from));
  return {
    kind: "goal",
    move(mx, my) {
      moved ||= Math.abs(mx - cx) >= CLICK_PX || Math.abs(my - cy) >= CLICK_PX;
      if (moved) show(regionTo(levelPoint(store, mx, my)));
    },
    end() {
      const { doc, session } = store.state;
      const region = moved ? session.tuning.goalDrag.region
        : clampedRegion({ x: Math.round(from.x) - CLICKED_SIDE / 2, y: Math.round(from.y) - CLICKED_SIDE / 2,
                          width: CLICKED_SIDE, height: CLICKED_SIDE }, limits(store.state));
      store.update(s => { s.tuning.goalDrag = null; s.tuning.drawing = null; });
      if (!doc.level.objects[object]) return;
      // To every object selected with it.
      const added = addedGoalEdit(store.state, { [kind]: region }, limits(store.state).maxGoals);
      if (added.error) showMessage(store, added.error, true);
      else store.dispatch(added.op);
    },
  };
}

function editGesture(store, { shown, sx, sy }, cx, cy) {
  const object = store.state.session.selected;
  const from = levelPoint(store, cx, cy);
  const start = shown.region;
  const regionTo = to => {
    const dx = Math.round(to.x - from.x), dy = Math.round(to.y - from.y);
    if (!sx && !sy) return clampedRegion({ ...start, x: start.x + dx, y: start.y + dy }, limits(store.state));
    // A side moves, the opposite one stays; a region keeps at least a pixel a side.
    const side = (low, size, d, s) => {
      if (s < 0) { const moved = Math.min(low + size - 1, low + d); return [moved, low + size - moved]; }
      if (s > 0) return [low, Math.max(1, size + d)];
      return [low, size];
    };
    const [x, width] = side(start.x, start.width, dx, sx);
    const [y, height] = side(start.y, start.height, dy, sy);
    return clampedRegion({ x, y, width, height }, limits(store.state));
  };
  return {
    kind: "goal",
    move(mx, my) {
      const region = regionTo(levelPoint(store, mx, my));
      store.update(session => { session.tuning.goalDrag = { object, goal: shown.g, kind: shown.kind, region }; });
    },
    end() {
      const drag = store.state.session.tuning.goalDrag;
      store.update(session => { session.tuning.goalDrag = null; });
      const target = store.state.doc.level.objects[object];
      if (!drag || !target || sameRegion(drag.region, start)) return;
      // In every object selected with it that has the same goal.
      store.dispatch(sharedGoalEdit(store.state, shown.g, goal => withRegion(goal, drag.region), sx || sy ? "resize" : "move"));
    },
  };
}

// The gesture a left press at canvas point cx, cy starts on goal regions, or null when it is none of theirs.
export function goalGesture(store, cx, cy, overObject) {
  const state = store.state;
  if (state.session.tuning.drawing) return drawGesture(store, state.session.tuning.drawing, cx, cy);
  if (!handlesShown(state)) return null;
  const hit = regionAt(state, cx, cy, overObject);
  return hit ? editGesture(store, hit, cx, cy) : null;
}
