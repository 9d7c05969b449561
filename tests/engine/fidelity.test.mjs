// Every level in the repository plays in the engine byte for byte as the native playground writes it with --data.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

import { createEngine } from './engine_loader.mjs';
import { playing } from './listed_movements.mjs';
import { firstDifference, nativeData, nativePlayground } from './native_playground.mjs';

const engine = await createEngine();
const levels = process.env.PLAYGROUND_LEVEL_DIRS.split(':').flatMap((dir) =>
  fs.readdirSync(dir).filter((name) => name.endsWith('.json')).sort().map((name) => path.join(dir, name)));

test('the native playground to compare with is built', () => {
  assert.ok(fs.existsSync(nativePlayground), `${nativePlayground} is missing: build the native preset first`);
});

test('there are levels to compare', () => {
  assert.ok(levels.length > 0);
});

for (const level of levels) {
  const text = fs.readFileSync(level, 'utf8');
  test(`${path.basename(level)} gives the native playground's --data bytes`, playing(JSON.parse(text)), () => {
    const picture = JSON.parse(text).scenery?.picture;
    const files = picture ? { [picture]: fs.readFileSync(path.join(path.dirname(level), picture)) } : {};
    const expected = nativeData(level);
    const actual = engine.data(text, { files });
    assert.equal(typeof actual, 'string', JSON.stringify(actual));
    assert.ok(actual === expected, firstDifference(actual, expected));
  });
}
