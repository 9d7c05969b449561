// A level at the format's limits: 64 walkers, crawlers and mobs on a walled map, 20,000 frames.
export function longLevel() {
  const art = Array.from({ length: 48 }, (_, y) => Array.from({ length: 128 }, (_, x) =>
    x === 0 || y === 0 || x === 127 || y === 47 || (y % 12 === 11 && x % 40 > 3) ? "#" : ".").join(""));
  const objects = Array.from({ length: 64 }, (_, k) => {
    const row = k % 3, x = 20 + (k * 37) % 960, y = 12 * 8 * (1 + (k % 3)) - 1;
    if (row === 0) return { name: `walker ${k}`, plugin: "Vaulter", x, y, box: { width: 6, height: 12, hotX: 3, hotY: 11 }, params: { wallTurn: true, holeJump: true } };
    if (row === 1) return { name: `crawler ${k}`, plugin: "Wallhugger", x, y: y - 6, box: { width: 6, height: 6 }, params: { rotateDir: 0 } };
    return { name: `mob ${k}`, plugin: "Wanderer", x, y: y - 30, box: { width: 6, height: 6, hotX: 3, hotY: 3 }, events: [{ on: "collision", do: "bounce", backOut: true }] };
  });
  return JSON.stringify({ title: "64 objects, 20,000 frames", frames: 20000, seed: 5, scenery: { cell: 8, art }, objects });
}
