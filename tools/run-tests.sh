#!/usr/bin/env bash
# Runs every test: the native build under AddressSanitizer and UndefinedBehaviorSanitizer, and the Windows build
# of the same suite under Wine against dist/*.mvx.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-prerequisites.sh
cmake --workflow --preset native
cmake --workflow --preset windows
