#!/usr/bin/env bash
# build-page-benchmarks.sh: what the page's benchmarks run on, installing what the machine lacks first: the live
# page (workflow page: the wasm build's page, without its tests), the optimised native playground (preset
# native-fast) and the browser tests' packages, which drive headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-prerequisites.sh
cmake --preset native-fast >/dev/null
cmake --build --preset native-fast --target playground >/dev/null
cmake --workflow --preset page >/dev/null
(cd tests/playground && npm ci --no-audit --no-fund --silent)
