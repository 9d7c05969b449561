#!/usr/bin/env bash
# Runs every test: the native build under AddressSanitizer and UndefinedBehaviorSanitizer, and the Windows build
# of the same suite under Wine against dist/*.mvx.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-prerequisites.sh
cmake --workflow --preset native
cmake --workflow --preset windows
cmake --workflow --preset fuzz
(cd tests/playground && npm ci --no-audit --no-fund --silent && node --test replay.test.mjs)  # the replay in a browser
