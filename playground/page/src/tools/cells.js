// The painting grid: level pixels to cells of `size` pixels, and the cells a straight stroke crosses, so that a
// brisk drag, whose mouse events lie several cells apart, still paints an unbroken line.

export function cellAt(x, y, size) {
  return { column: Math.floor(x / size), row: Math.floor(y / size) };
}

// Every cell from `from` to `to` (both included) on the line between them, each touching the one before it by a
// side or a corner (Bresenham). At most `limit` cells, so that a stroke across a huge map stays bounded.
export function cellsOnLine(from, to, limit = 1 << 16) {
  const cells = [];
  let { column, row } = from;
  const dx = Math.abs(to.column - column), dy = -Math.abs(to.row - row);
  const sx = column < to.column ? 1 : -1, sy = row < to.row ? 1 : -1;
  let error = dx + dy;
  for (;;) {
    cells.push({ column, row });
    if ((column === to.column && row === to.row) || cells.length >= limit) return cells;
    const twice = 2 * error;
    if (twice >= dy) { error += dy; column += sx; }
    if (twice <= dx) { error += dx; row += sy; }
  }
}

// The cells of the rectangle with corners `a` and `b` (both included).
export function cellRectangle(a, b) {
  return { column: Math.min(a.column, b.column), row: Math.min(a.row, b.row),
           columns: Math.abs(a.column - b.column) + 1, rows: Math.abs(a.row - b.row) + 1 };
}
