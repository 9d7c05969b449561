#!/usr/bin/env bash
# tuning-picture.sh: builds the live page (workflow page) and writes the README's picture of a search's proposals on
# the map, docs/tuning-proposals.png (tools/tuning-picture.mjs).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --workflow --preset page
(cd tests/playground && npm ci --no-audit --no-fund --silent)
node tools/tuning-picture.mjs
