#!/usr/bin/env bash
# benchmark-page-responsiveness.sh: builds the live page (preset wasm) and the native playground it is compared
# with (preset native), then measures the page's own thread while its engine works
# (tools/benchmark-page-responsiveness.mjs).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-prerequisites.sh
for preset in native wasm; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" >/dev/null
done
(cd tests/playground && npm ci --no-audit --no-fund --silent)
node tools/benchmark-page-responsiveness.mjs
