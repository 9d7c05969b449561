#!/usr/bin/env bash
# benchmark.sh [--smoke]: builds the optimised native plug-ins and the benchmark (preset bench), then prints the
# tables of Move against its floor, of the frame loop around it and of the time per object-frame at 1,000 to
# 100,000 objects. --smoke goes through every table and situation with a few objects and frames, as the test
# command does: its figures mean nothing, it fails only when a movement makes other calls than its floor, strays
# from its recording or allocates.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-prerequisites.sh
cmake --preset bench >/dev/null
cmake --build --preset bench >/dev/null
build/bench/benchmarks/benchmark "$@"
