// The scenery as a picture one pixel a level pixel, which the map scales, kept in step with the document: in tiles
// of 256 x 256 pixels, each a canvas of its own unless it is all ground or all solid, when it is drawn as a
// rectangle of that colour and takes no memory, so that a large scenery costs memory only where its walls have
// edges (a 4096 x 4096 one would take 64 MB as a picture whole). A painted rectangle redraws the tiles it touches;
// a large one (a new picture, a fill over a 4096 x 4096 map) is drawn a row of tiles at a time, about a million
// pixels, a task each, so that the page never stops for it; the map is drawn again after each.
import { SCENERY_COLOURS } from "./palette.js";

const TILE = 256;

const css = ([r, g, b]) => `rgb(${r}, ${g}, ${b})`;
const word = ([r, g, b]) => new Uint32Array(new Uint8Array([r, g, b, 255]).buffer)[0];
const SOLID_WORD = word(SCENERY_COLOURS.solid), GROUND_WORD = word(SCENERY_COLOURS.ground);
const FILLS = [css(SCENERY_COLOURS.ground), css(SCENERY_COLOURS.solid)];

export class SceneryPicture {
  constructor() {
    this.columns = 0;
    // Row by row: null until drawn, then { value } (0 ground, 1 solid) for a tile all alike, else { canvas }.
    this.tiles = [];
    this.bands = [];
    this.scenery = null;
    this.image = null;
    this.onDrawn = () => {};
  }

  // changes: the store's description of a document change.
  update(doc, changes) {
    const { width, height } = doc.scenery;
    const resized = !this.scenery || this.scenery.width !== width || this.scenery.height !== height;
    this.scenery = doc.scenery;
    if (resized) {
      this.columns = Math.ceil(width / TILE);
      this.tiles = Array.from({ length: this.columns * Math.ceil(height / TILE) }, () => null);
    }
    if (resized || changes.sceneryReplaced) {
      this.bands = [];
      this.queue({ x: 0, y: 0, width, height });
    } else {
      for (const rect of changes.scenery) this.queue(rect);
    }
  }

  // Draws the picture at (x, y) in `context`, `scale` canvas pixels a level pixel; tiles not drawn yet are left
  // out. Each tile's edges are whole canvas pixels, so that tiles side by side leave no seam between them.
  drawOnto(context, x, y, scale) {
    const { width, height } = this.scenery;
    const edge = (origin, pixel) => Math.round(origin + pixel * scale);
    this.tiles.forEach((tile, k) => {
      if (!tile) return;
      const column = k % this.columns, row = Math.floor(k / this.columns);
      const left = edge(x, column * TILE), top = edge(y, row * TILE);
      const right = edge(x, Math.min(width, (column + 1) * TILE)), bottom = edge(y, Math.min(height, (row + 1) * TILE));
      if (tile.canvas) {
        context.drawImage(tile.canvas, left, top, right - left, bottom - top);
      } else {
        context.fillStyle = FILLS[tile.value];
        context.fillRect(left, top, right - left, bottom - top);
      }
    });
  }

  // The rectangle in bands that each lie in one row of tiles.
  queue(rect) {
    const idle = this.bands.length === 0;
    for (let y = rect.y; y < rect.y + rect.height;) {
      const end = Math.min(rect.y + rect.height, (Math.floor(y / TILE) + 1) * TILE);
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

  // Every tile the band touches, drawn again whole from the scenery's bytes.
  draw(band) {
    const row = Math.floor(band.y / TILE);
    for (let column = Math.floor(band.x / TILE); column * TILE < band.x + band.width; ++column) this.drawTile(column, row);
  }

  drawTile(column, row) {
    const { scenery } = this;
    const left = column * TILE, top = row * TILE;
    const width = Math.min(TILE, scenery.width - left), height = Math.min(TILE, scenery.height - top);
    const k = row * this.columns + column;
    const first = scenery.solid[top * scenery.width + left];
    let alike = true;
    for (let y = top; y < top + height && alike; ++y) {
      const from = y * scenery.width + left;
      for (let x = from; x < from + width; ++x) if (scenery.solid[x] !== first) { alike = false; break; }
    }
    if (alike) {
      this.tiles[k] = { value: first ? 1 : 0 };
      return;
    }
    let canvas = this.tiles[k]?.canvas;
    if (!canvas) {
      canvas = document.createElement("canvas");
      canvas.width = width;
      canvas.height = height;
    }
    const context = canvas.getContext("2d");
    // One image for every tile of a size, so that drawing a large scenery makes one tile's worth of pixels, not
    // one a tile for the collector to find.
    if (this.image?.width !== width || this.image?.height !== height) this.image = context.createImageData(width, height);
    const pixels = new Uint32Array(this.image.data.buffer);
    for (let y = 0; y < height; ++y) {
      const from = (top + y) * scenery.width + left;
      for (let x = 0; x < width; ++x) pixels[y * width + x] = scenery.solid[from + x] ? SOLID_WORD : GROUND_WORD;
    }
    context.putImageData(this.image, 0, 0);
    this.tiles[k] = { canvas };
  }
}
