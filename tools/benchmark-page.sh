#!/usr/bin/env bash
# benchmark-page.sh [--smoke]: builds the live page (workflow page: the wasm build's page, without its tests) and the
# optimised native playground (preset native-fast), then prints the table of milliseconds per frame in headless
# Chromium against the native playground (tools/benchmark-page.mjs). --smoke, as the test command runs it, times the
# smallest count over a few frames and opens the largest level: its figures mean nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-prerequisites.sh
cmake --preset native-fast >/dev/null
cmake --build --preset native-fast --target playground >/dev/null
cmake --workflow --preset page >/dev/null
(cd tests/playground && npm ci --no-audit --no-fund --silent)
node tools/benchmark-page.mjs build/wasm/playground/page/playground.html build/native-fast/playground/playground "$@"
