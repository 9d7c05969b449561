#!/usr/bin/env bash
# benchmark-page.sh: builds the live page (preset wasm) and the optimised native playground (preset native-fast),
# then prints the table of milliseconds per frame in headless Chromium against the native playground
# (tools/benchmark-page.mjs).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset native-fast >/dev/null
cmake --build --preset native-fast --target playground >/dev/null
cmake --workflow --preset wasm
(cd tests/playground && npm ci --no-audit --no-fund --silent)
node tools/benchmark-page.mjs build/wasm/playground/page/playground.html build/native-fast/playground/playground
