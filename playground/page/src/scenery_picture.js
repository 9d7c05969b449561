// The scenery as a picture one pixel a level pixel, which the map scales, kept in step with the document: in strips
// of rows, each its own canvas of about a million pixels, so that no task makes or fills more than that. A painted
// rectangle redraws only itself; a large one (a new picture, a fill over a 4096 x 4096 map) is drawn a strip at a
// time, a task each, so that the page never stops for it; the map is drawn again after each.
import { SCENERY_COLOURS } from "./palette.js";

const STRIP_PIXELS = 1 << 20;

export class SceneryPicture {
  constructor() {
    this.strips = [];
    this.stripRows = 1;
    this.bands = [];
    this.scenery = null;
    this.onDrawn = () => {};
  }

  // changes: the store's description of a document change.
  update(doc, changes) {
    const { width, height } = doc.scenery;
    const resized = !this.scenery || this.scenery.width !== width || this.scenery.height !== height;
    this.scenery = doc.scenery;
    if (resized) {
      this.stripRows = Math.max(1, Math.floor(STRIP_PIXELS / width));
      this.strips = Array.from({ length: Math.ceil(height / this.stripRows) }, () => null);
    }
    if (resized || changes.sceneryReplaced) {
      this.bands = [];
      this.queue({ x: 0, y: 0, width, height });
    } else {
      for (const rect of changes.scenery) this.queue(rect);
    }
  }

  // Draws the picture at (x, y) in `context`, `scale` canvas pixels a level pixel; strips not drawn yet are left out.
  drawOnto(context, x, y, scale) {
    const { width } = this.scenery;
    this.strips.forEach((strip, k) => {
      if (strip) context.drawImage(strip, x, y + k * this.stripRows * scale, width * scale, strip.height * scale);
    });
  }

  // The rectangle in bands that each lie in one strip.
  queue(rect) {
    const idle = this.bands.length === 0;
    for (let y = rect.y; y < rect.y + rect.height;) {
      const end = Math.min(rect.y + rect.height, (Math.floor(y / this.stripRows) + 1) * this.stripRows);
      this.bands.push({ x: rect.x, y, width: rect.width, height: end - y });
      y = end;
    }
    if (!idle) return;
    // A small rectangle is drawn at once, so that painting shows under the pointer in the same frame; a large one
    // band by band, from the next task on.
    if (this.bands.length === 1) this.draw(this.bands.pop());
    else setTimeout(() => this.pump(), 0);
  }

  pump() {
    const band = this.bands.shift();
    if (!band) return;
    this.draw(band);
    this.onDrawn();
    if (this.bands.length) setTimeout(() => this.pump(), 0);
  }

  strip(k) {
    if (!this.strips[k]) {
      const canvas = document.createElement("canvas");
      canvas.width = this.scenery.width;
      canvas.height = Math.min(this.stripRows, this.scenery.height - k * this.stripRows);
      this.strips[k] = canvas;
    }
    return this.strips[k];
  }

  draw(rect) {
    const { scenery } = this;
    const k = Math.floor(rect.y / this.stripRows);
    const context = this.strip(k).getContext("2d");
    const image = context.createImageData(rect.width, rect.height);
    const pixels = new Uint32Array(image.data.buffer);
    const colour = ([r, g, b]) => new Uint32Array(new Uint8Array([r, g, b, 255]).buffer)[0];
    const solid = colour(SCENERY_COLOURS.solid), ground = colour(SCENERY_COLOURS.ground);
    for (let row = 0; row < rect.height; ++row) {
      const from = (rect.y + row) * scenery.width + rect.x;
      for (let x = 0; x < rect.width; ++x) pixels[row * rect.width + x] = scenery.solid[from + x] ? solid : ground;
    }
    context.putImageData(image, rect.x, rect.y - k * this.stripRows);
  }
}
