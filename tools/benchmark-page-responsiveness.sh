#!/usr/bin/env bash
# benchmark-page-responsiveness.sh: builds the live page (workflow page: the wasm build's page, without its tests)
# and the optimised native playground the browser tests' helpers stand beside (preset native-fast), then measures
# the page's own thread while its engine works (tools/benchmark-page-responsiveness.mjs).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-prerequisites.sh
cmake --preset native-fast >/dev/null
cmake --build --preset native-fast --target playground >/dev/null
cmake --workflow --preset page >/dev/null
(cd tests/playground && npm ci --no-audit --no-fund --silent)
PLAYGROUND=$PWD/build/native-fast/playground/playground node tools/benchmark-page-responsiveness.mjs
