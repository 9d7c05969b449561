#!/usr/bin/env bash
# benchmark-tuning-page.sh: builds the live page (workflow page) and times the README's searches for settings in it,
# in headless Chromium, on the page's own search workers (tools/benchmark-tuning-page.mjs).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-prerequisites.sh
cmake --workflow --preset page >/dev/null
(cd tests/playground && npm ci --no-audit --no-fund --silent)
node tools/benchmark-tuning-page.mjs
