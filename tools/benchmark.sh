#!/usr/bin/env bash
# Builds the optimised native plug-ins and the benchmark, then prints the table of Move against its floor.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-prerequisites.sh
cmake --preset bench >/dev/null
cmake --build --preset bench >/dev/null
build/bench/benchmarks/benchmark
