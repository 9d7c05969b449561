#!/usr/bin/env bash
# with-busy-cores.sh [--seconds N] COMMAND...: runs COMMAND while a busy loop on every core it may use (nproc, so
# that `taskset -c 0,1 tools/with-busy-cores.sh ...` loads those two) takes a share of each, as other builds on a
# shared machine do. The loops end with COMMAND, or by themselves after N seconds (default 7200) should this script
# be killed first. Exits with COMMAND's status.
set -uo pipefail
limit=7200
if [ "${1:-}" = --seconds ]; then limit=$2; shift 2; fi
[ $# -gt 0 ] || { echo "usage: with-busy-cores.sh [--seconds N] COMMAND..." >&2; exit 2; }
loops=()
for _ in $(seq "$(nproc)"); do
  timeout "$limit" bash -c 'while :; do :; done' &
  loops+=($!)
done
trap 'kill "${loops[@]}" 2>/dev/null' EXIT
echo "with-busy-cores: $(nproc) busy loops for at most $limit s" >&2
"$@"
