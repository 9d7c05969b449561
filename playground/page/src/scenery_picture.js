// The scenery as a picture one pixel a level pixel, which the map scales. Kept in step with the document: a
// painted rectangle redraws only itself. (A 4096 x 4096 picture still costs one full redraw when it is opened.)
import { SCENERY_COLOURS } from "./palette.js";

export class SceneryPicture {
  constructor() {
    this.canvas = document.createElement("canvas");
  }

  // changes: the store's description of a document change.
  update(doc, changes) {
    const { width, height } = doc.scenery;
    if (changes.sceneryReplaced || this.canvas.width !== width || this.canvas.height !== height) {
      this.canvas.width = width;
      this.canvas.height = height;
      this.draw(doc.scenery, { x: 0, y: 0, width, height });
    } else {
      for (const rect of changes.scenery) this.draw(doc.scenery, rect);
    }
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
