// Scenery pixels (1 solid) as the level file's art rows, with the largest cell that tells the same pixels (the
// preferred cell first), so that a saved level stays small and readable.

function uniformAt(width, height, solid, cell) {
  if (width % cell || height % cell) return false;
  for (let y = 0; y < height; y += cell) {
    for (let x = 0; x < width; x += cell) {
      const value = solid[y * width + x];
      for (let dy = 0; dy < cell; ++dy) {
        const row = (y + dy) * width + x;
        for (let dx = 0; dx < cell; ++dx) if (solid[row + dx] !== value) return false;
      }
    }
  }
  return true;
}

// The cell the art is written in.
export function artCell(width, height, solid, preferredCell) {
  if (preferredCell > 1 && preferredCell <= 64 && uniformAt(width, height, solid, preferredCell)) return preferredCell;
  for (let candidate = 64; candidate > 1; --candidate) if (uniformAt(width, height, solid, candidate)) return candidate;
  return 1;
}

export function sceneryArt(width, height, solid, cell) {
  const art = [];
  for (let y = 0; y < height; y += cell) {
    let row = "";
    for (let x = 0; x < width; x += cell) row += solid[y * width + x] ? "#" : ".";
    art.push(row);
  }
  return { cell, art };
}
