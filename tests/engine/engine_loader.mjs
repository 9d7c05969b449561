// The engine file the wasm build made, as node loads it.
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);

export async function createEngine() {
  const file = process.env.PLAYGROUND_ENGINE_JS;
  if (!file) throw new Error('PLAYGROUND_ENGINE_JS names no engine file (run this through ctest)');
  return require(file).create();
}
