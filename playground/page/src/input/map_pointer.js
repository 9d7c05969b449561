// The mouse on the map: the scenery tools (scenery_gestures.js), adding an object, selecting (a click; Ctrl or
// Shift+click adds or takes one out; Shift+drag on empty ground selects what a box touches, Ctrl+drag adds it),
// dragging the selection, panning (drag empty ground or with the right button), zooming with Ctrl+wheel (or the
// wheel once the map has focus), goal regions (tuning/goal_pointer.js), and the level pixel under the pointer.
// Each gesture becomes operations or session changes.
import { addObject, moveObjects, selectObject, zoomAt } from "../actions.js";
import { drawnView, objectAtPoint } from "../scene.js";
import { selectInBox, toggleSelected } from "../selection.js";
import { selectedIndices } from "../state.js";
import { toLevel } from "../view.js";
import { goalGesture, hoverGoals } from "../tuning/goal_pointer.js";
import { SCENERY_TOOLS, sceneryGesture } from "./scenery_gestures.js";

// engine: the page's engine client, which finds the bucket's region.
export function setUpMapPointer(store, canvas, engine) {
  let gesture = null;
  const point = event => {
    const bounds = canvas.getBoundingClientRect();
    return { cx: event.clientX - bounds.left, cy: event.clientY - bounds.top };
  };

  const levelPoint = (cx, cy) => toLevel(drawnView(store.state), cx, cy);
  const showCursor = (cx, cy) => {
    const { x, y } = levelPoint(cx, cy);
    const cursor = { x: Math.floor(x), y: Math.floor(y) };
    const shown = store.state.session.cursor;
    if (!shown || shown.x !== cursor.x || shown.y !== cursor.y) store.update(session => { session.cursor = cursor; });
  };

  canvas.addEventListener("contextmenu", event => event.preventDefault());
  canvas.addEventListener("pointerdown", event => {
    const state = store.state;
    if (!state.doc) return;
    canvas.setPointerCapture(event.pointerId);
    const { cx, cy } = point(event);
    const panFrom = () => ({ kind: "pan", cx, cy, view: drawnView(state) });
    store.update(session => { session.playing = false; });
    if (event.button !== 0) { gesture = panFrom(); return; }
    const goal = goalGesture(store, cx, cy, objectAtPoint(state, cx, cy) >= 0);
    if (goal) { gesture = goal; return; }
    const tool = state.session.tool;
    if (SCENERY_TOOLS.includes(tool)) {
      gesture = sceneryGesture(store, engine, tool, levelPoint(cx, cy), event.altKey);
      return;
    }
    if (tool === "add") {
      // Its hot spot on the pixel under the pointer, the one shown beside the tools.
      const { x, y } = toLevel(drawnView(state), cx, cy);
      addObject(store, state.session.addPlugin ?? state.engine.plugins[0].plugin, Math.floor(x), Math.floor(y));
      return;
    }
    const hit = objectAtPoint(state, cx, cy);
    const adding = event.ctrlKey || event.metaKey;
    if (hit < 0) {
      if (!adding && !event.shiftKey) { gesture = { ...panFrom(), click: true }; return; }
      const from = levelPoint(cx, cy);
      gesture = { kind: "box", from, adding };
      store.update(session => { session.selectBox = { from, to: from }; });
      return;
    }
    if (adding || event.shiftKey) { toggleSelected(store, hit); return; }
    // A press on one of several selected drags them all; let go where it was pressed, it selects that one alone.
    const together = state.session.selection.length > 1 && state.session.selection.includes(state.doc.objectIds[hit]);
    if (together) store.update(session => { session.selected = hit; });
    else selectObject(store, hit);
    const { x, y } = levelPoint(cx, cy);
    gesture = { kind: "drag", objects: selectedIndices(store.state), x, y, alone: together ? hit : null };
  });
  canvas.addEventListener("pointermove", event => {
    const { cx, cy } = point(event);
    if (store.state.doc) showCursor(cx, cy);
    if (!gesture) {
      if (store.state.doc) canvas.style.cursor = hoverGoals(store, cx, cy, objectAtPoint(store.state, cx, cy) >= 0) ?? "";
      return;
    }
    if (gesture.kind === "goal") {
      gesture.move(cx, cy);
    } else if (gesture.kind === "box") {
      const to = levelPoint(cx, cy);
      store.update(session => { session.selectBox = { from: gesture.from, to }; });
    } else if (gesture.kind === "pan") {
      const { view } = gesture;
      if (Math.abs(cx - gesture.cx) + Math.abs(cy - gesture.cy) > 2) gesture.click = false;
      store.update(session => {
        session.follow = false;
        session.view = { scale: view.scale, ox: view.ox + cx - gesture.cx, oy: view.oy + cy - gesture.cy };
      });
    } else if (gesture.kind === "scenery") {
      gesture.move(levelPoint(cx, cy));
    } else if (gesture.kind === "drag") {
      const { x, y } = levelPoint(cx, cy);
      const dx = Math.round(x - gesture.x), dy = Math.round(y - gesture.y);
      if (!dx && !dy && !store.state.session.drag) return;
      store.update(session => { session.drag = { objects: gesture.objects, dx, dy }; });
    }
  });
  const end = () => {
    if (!gesture) return;
    const ended = gesture;
    gesture = null;
    if (ended.kind === "goal" || ended.kind === "scenery") ended.end();
    if (ended.kind === "pan" && ended.click) {
      // A click on empty ground leaves the object shown selected alone.
      if (store.state.session.selection.length > 1) selectObject(store, store.state.session.selected);
    } else if (ended.kind === "box") {
      const box = store.state.session.selectBox;
      store.update(session => { session.selectBox = null; });
      selectInBox(store, box.from, box.to, ended.adding);
    } else if (ended.kind === "drag") {
      const drag = store.state.session.drag;
      store.update(session => { session.drag = null; });
      if (drag && (drag.dx || drag.dy)) moveObjects(store, ended.objects, drag.dx, drag.dy);
      else if (ended.alone !== null) selectObject(store, ended.alone);
    }
  };
  canvas.addEventListener("pointerup", end);
  canvas.addEventListener("pointercancel", end);
  canvas.addEventListener("pointerleave", () => {
    if (!gesture && store.state.session.cursor) store.update(session => { session.cursor = null; });
  });
  // The wheel scrolls the page as it does anywhere else, unless Ctrl is held or the map has focus (clicked or
  // tabbed to): a map that fills most of the screen must not trap the page's scrolling.
  canvas.addEventListener("wheel", event => {
    if (!event.ctrlKey && document.activeElement !== canvas) return;
    event.preventDefault();
    const { cx, cy } = point(event);
    zoomAt(store, event.deltaY < 0 ? 1.2 : 1 / 1.2, cx, cy);
  }, { passive: false });
  new ResizeObserver(() => {
    const bounds = canvas.getBoundingClientRect();
    store.update(session => { session.canvas = { width: Math.max(1, bounds.width), height: Math.max(1, bounds.height) }; });
  }).observe(canvas);
}
