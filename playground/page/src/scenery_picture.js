// The scenery as a picture one pixel a level pixel, which the map scales. Kept in step with the document: a
// painted rectangle redraws only itself, and a large one (a new picture, a fill over a 4096 x 4096 map) is drawn
// in bands of rows, a task each, so that the page never stops for it; the map is drawn again after each band.
import { SCENERY_COLOURS } from "./palette.js";

// Pixels drawn in one task.
const BAND_PIXELS = 1 << 20;

export class SceneryPicture {
  constructor() {
    this.canvas = document.createElement("canvas");
    this.bands = [];
    this.scenery = null;
    this.onDrawn = () => {};
  }

  // changes: the store's description of a document change.
  update(doc, changes) {
    const { width, height } = doc.scenery;
    this.scenery = doc.scenery;
    if (changes.sceneryReplaced || this.canvas.width !== width || this.canvas.height !== height) {
      this.canvas.width = width;
      this.canvas.height = height;
      this.bands = [];
      this.queue({ x: 0, y: 0, width, height });
    } else {
      for (const rect of changes.scenery) this.queue(rect);
    }
  }

  queue(rect) {
    const rows = Math.max(1, Math.floor(BAND_PIXELS / rect.width));
    const idle = this.bands.length === 0;
    for (let y = rect.y; y < rect.y + rect.height; y += rows) {
      this.bands.push({ x: rect.x, y, width: rect.width, height: Math.min(rows, rect.y + rect.height - y) });
    }
    if (!idle) return;
    // A small rectangle is drawn at once, so that painting shows under the pointer in the same frame; a large one
    // band by band, from the next task on.
    if (this.bands.length === 1) this.draw(this.scenery, this.bands.pop());
    else setTimeout(() => this.pump(), 0);
  }

  pump() {
    const band = this.bands.shift();
    if (!band) return;
    this.draw(this.scenery, band);
    this.onDrawn();
    if (this.bands.length) setTimeout(() => this.pump(), 0);
  }

  draw(scenery, rect) {
    const context = this.canvas.getContext("2d");
    const image = context.createImageData(rect.width, rect.height);
    const pixels = new Uint32Array(image.data.buffer);
    const colour = ([r, g, b]) => new Uint32Array(new Uint8Array([r, g, b, 255]).buffer)[0];
    const solid = colour(SCENERY_COLOURS.solid), ground = colour(SCENERY_COLOURS.ground);
    for (let row = 0; row < rect.height; ++row) {
      const from = (rect.y + row) * scenery.width + rect.x;
      for (let x = 0; x < rect.width; ++x) pixels[row * rect.width + x] = scenery.solid[from + x] ? solid : ground;
    }
    context.putImageData(image, rect.x, rect.y);
  }
}
