// The native playground's --data output for a level, and where two outputs part, for the comparisons.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

export const nativePlayground = process.env.PLAYGROUND_NATIVE;
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'engine-native-'));

export function nativeData(levelPath) {
  const out = path.join(scratch, `${path.basename(levelPath)}.data`);
  execFileSync(nativePlayground, [levelPath, '--data', out], { stdio: 'pipe' });
  return fs.readFileSync(out, 'utf8');
}

// A level made by a test, written where the native playground can read it.
export function writeLevel(name, level) {
  const file = path.join(scratch, name);
  fs.writeFileSync(file, JSON.stringify(level));
  return file;
}

export function firstDifference(actual, expected) {
  let at = 0;
  while (at < actual.length && actual[at] === expected[at]) ++at;
  const line = expected.slice(0, at).split('\n').length;
  return `differs at line ${line}: engine ${JSON.stringify(actual.slice(at, at + 80))}, ` +
         `native ${JSON.stringify(expected.slice(at, at + 80))}`;
}
