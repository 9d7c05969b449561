#!/usr/bin/env bash
# Builds dist/*.mvx, the plug-ins for 32-bit Windows, installing what the machine lacks first.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-prerequisites.sh plugins
cmake --preset plugins >/dev/null
cmake --build --preset plugins
ls -l dist/*.mvx
