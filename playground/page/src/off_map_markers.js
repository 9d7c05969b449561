// Markers for objects outside the scenery: one arrow at the map's edge per cluster of objects whose arrows would
// touch, with a count, and labels moved apart so that none covers another. Worked out from the state alone, so the
// map draws them and the tests read them alike.
import { objectPosition } from "./scene.js";
import { toCanvas } from "./view.js";

// Arrows closer than this along the edge are one marker.
const CLUSTER_PIXELS = 36;
const MARGIN = 10;
export const LABEL_HEIGHT = 18;

function arrowOf(state, view, width, height, i) {
  const w = state.doc.scenery.width, h = state.doc.scenery.height;
  const at = objectPosition(state, i);
  if (at.x >= 0 && at.x < w && at.y >= 0 && at.y < h) return null;
  const edge = toCanvas(view, Math.max(0, Math.min(w, at.x)), Math.max(0, Math.min(h, at.y)));
  const tip = { x: Math.max(MARGIN, Math.min(width - MARGIN, edge.x)), y: Math.max(MARGIN, Math.min(height - MARGIN, edge.y)) };
  const target = toCanvas(view, at.x, at.y);
  return { objects: [i], at, tip, angle: Math.atan2(target.y - tip.y, target.x - tip.x) || 0 };
}

function clustered(arrows) {
  const clusters = [];
  for (const arrow of arrows) {
    const near = clusters.find(cluster => Math.hypot(cluster.tip.x - arrow.tip.x, cluster.tip.y - arrow.tip.y) < CLUSTER_PIXELS);
    if (!near) { clusters.push({ ...arrow, sum: { ...arrow.tip } }); continue; }
    near.objects.push(arrow.objects[0]);
    near.sum.x += arrow.tip.x;
    near.sum.y += arrow.tip.y;
    near.tip = { x: near.sum.x / near.objects.length, y: near.sum.y / near.objects.length };
  }
  return clusters;
}

const overlaps = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

// [{ objects, tip, angle, colourOf, text, box: { x, y, width, height } }] in canvas pixels; measure(text) gives a
// text's width.
export function offMapMarkers(state, view, width, height, measure) {
  const arrows = state.doc.level.objects.map((object, i) => arrowOf(state, view, width, height, i)).filter(Boolean);
  const placed = [];
  for (const cluster of clustered(arrows)) {
    const first = state.doc.level.objects[cluster.objects[0]];
    const text = cluster.objects.length === 1 ? `${first.name} (${cluster.at.x}, ${cluster.at.y})`
                                              : `${cluster.objects.length} objects: ${first.name} and others`;
    const textWidth = measure(text) + 8;
    const box = {
      x: Math.max(2, Math.min(cluster.tip.x + MARGIN, width - textWidth - 2)),
      y: Math.max(2, Math.min(cluster.tip.y - LABEL_HEIGHT / 2, height - LABEL_HEIGHT - 2)),
      width: textWidth, height: LABEL_HEIGHT,
    };
    // Down the canvas past every label it would cover, and up from the bottom when there is no room below.
    for (let tries = 0; tries < placed.length * 2 + 2 && placed.some(other => overlaps(box, other.box)); ++tries) {
      const below = Math.max(...placed.filter(other => overlaps(box, other.box)).map(other => other.box.y + other.box.height)) + 2;
      box.y = below + LABEL_HEIGHT <= height ? below : Math.max(0, Math.min(...placed.map(other => other.box.y)) - LABEL_HEIGHT - 2);
    }
    placed.push({ objects: cluster.objects, tip: cluster.tip, angle: cluster.angle, text, box });
  }
  return placed;
}
