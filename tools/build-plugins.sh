#!/usr/bin/env bash
# Builds the plug-ins for 32-bit Windows under build/plugins and installs them into dist/*.mvx, installing what the
# machine lacks first.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-prerequisites.sh plugins
cmake --preset plugins >/dev/null
cmake --build --preset plugins
cmake --install build/plugins >/dev/null
ls -l dist/*.mvx
