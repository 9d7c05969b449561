#!/usr/bin/env bash
# benchmark-page-responsiveness.sh: builds what it runs on (tools/build-page-benchmarks.sh), then measures the page's
# own thread while its engine works (tools/benchmark-page-responsiveness.mjs), beside the optimised playground.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build-page-benchmarks.sh
PLAYGROUND=$PWD/build/native-fast/playground/playground node tools/benchmark-page-responsiveness.mjs
