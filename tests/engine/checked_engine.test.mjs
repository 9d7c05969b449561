// The engine built with AddressSanitizer and UndefinedBehaviorSanitizer still stops at a heap fault and names it,
// with its allocations unrecorded for speed. Each fault is made in a node of its own, as it ends the engine.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { test } from 'node:test';

const faultIn = (kind) => spawnSync(process.execPath, ['--input-type=module', '-e', `
  import { createEngine } from ${JSON.stringify(new URL('./engine_loader.mjs', import.meta.url).href)};
  const engine = await createEngine();
  engine._module.faultOnPurpose(${JSON.stringify(kind)});
  console.log('not stopped');
`], { encoding: 'utf8' });

test('a heap fault stops the checked engine with its name and the access that made it', () => {
  for (const [kind, report] of [['overflow', 'heap-buffer-overflow'], ['use after free', 'heap-use-after-free']]) {
    const { status, stdout, stderr } = faultIn(kind);
    assert.notEqual(status, 0, `${kind}: the engine went on`);
    assert.doesNotMatch(stdout, /not stopped/, kind);
    assert.match(stderr, new RegExp(`ERROR: AddressSanitizer: ${report} on address`), kind);
    assert.match(stderr, /(WRITE|READ) of size 1 at/, kind);
  }
});
