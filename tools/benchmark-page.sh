#!/usr/bin/env bash
# benchmark-page.sh: builds the live page (preset wasm) and an optimised native playground, then prints the table of
# milliseconds per frame in headless Chromium against the native playground (tools/benchmark-page.mjs).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --workflow --preset wasm
cmake -S . -B build/bench-page -G Ninja --toolchain cmake/toolchain-linux-i686.cmake -DCMAKE_BUILD_TYPE=Release \
      -DMVX_TESTS=OFF >/dev/null
cmake --build build/bench-page --target playground >/dev/null
(cd tests/playground && npm ci --no-audit --no-fund --silent)
node tools/benchmark-page.mjs dist/playground.html build/bench-page/playground/playground
