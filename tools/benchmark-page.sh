#!/usr/bin/env bash
# benchmark-page.sh [--smoke] [frames] [scenery] [edits]: builds the live page and the optimised native playground
# (tools/build-page-benchmarks.sh), then prints the tables of tools/benchmark-page.mjs, of the sections named or
# all: milliseconds per frame in headless Chromium against the native playground, a large scenery in the page's
# worker, and the page's edits and loads on a large level. --smoke, as the test command runs it, times the smallest
# count over a few frames, opens the largest level and goes through the other sections once: its figures mean
# nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build-page-benchmarks.sh
node tools/benchmark-page.mjs build/wasm/playground/page/playground.html build/native-fast/playground/playground "$@"
