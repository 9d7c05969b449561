// Every level in the repository plays in the engine byte for byte as the native playground writes it with --data.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';

import { createEngine } from './engine_loader.mjs';

const engine = await createEngine();
const native = process.env.PLAYGROUND_NATIVE;
const levels = process.env.PLAYGROUND_LEVEL_DIRS.split(':').flatMap((dir) =>
  fs.readdirSync(dir).filter((name) => name.endsWith('.json')).sort().map((name) => path.join(dir, name)));
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'engine-fidelity-'));

test('the native playground to compare with is built', () => {
  assert.ok(fs.existsSync(native), `${native} is missing: build the native preset first`);
});

test('there are levels to compare', () => {
  assert.ok(levels.length > 0);
});

for (const level of levels) {
  test(`${path.basename(level)} gives the native playground's --data bytes`, () => {
    const text = fs.readFileSync(level, 'utf8');
    const picture = JSON.parse(text).scenery?.picture;
    const files = picture ? { [picture]: fs.readFileSync(path.join(path.dirname(level), picture)) } : {};
    const out = path.join(scratch, path.basename(level));
    execFileSync(native, [level, '--data', out], { stdio: 'pipe' });
    const expected = fs.readFileSync(out, 'utf8');
    const actual = engine.data(text, { files });
    assert.equal(typeof actual, 'string', JSON.stringify(actual));
    assert.ok(actual === expected, firstDifference(actual, expected));
  });
}

function firstDifference(actual, expected) {
  let at = 0;
  while (at < actual.length && actual[at] === expected[at]) ++at;
  const line = expected.slice(0, at).split('\n').length;
  return `differs at line ${line}: engine ${JSON.stringify(actual.slice(at, at + 80))}, ` +
         `native ${JSON.stringify(expected.slice(at, at + 80))}`;
}
