#!/usr/bin/env bash
# page-picture.sh: builds the live page (workflow page) and writes the README's pictures of it, docs/playground*.png.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --workflow --preset page
(cd tests/playground && npm ci --no-audit --no-fund --silent)
node tools/page-screenshots.mjs
