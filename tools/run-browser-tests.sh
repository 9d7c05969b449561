#!/usr/bin/env bash
# run-browser-tests.sh [FILE.test.mjs...]: the live page's tests in headless Chromium (tests/playground/, every
# *.test.mjs by default), on the page of the wasm build and beside the playground of the native build.
set -euo pipefail
cd "$(dirname "$0")/../tests/playground"
npm ci --no-audit --no-fund --silent
if [ $# = 0 ]; then set -- ./*.test.mjs; fi
node --test "$@"
