#!/usr/bin/env bash
# benchmark-tuning.sh [WORKERS]: the time of the README's searches for settings, natively (the playground of the
# optimised build, preset native-fast, every core) and in the page's engine under node (WORKERS worker threads, by
# default one a core, each with its own instance), with the tries each made, the tries a second and the runs each
# setting is played in to prove it under every random pick, within the default time bound.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-prerequisites.sh
workers=${1:-$(nproc)}
cmake --preset native-fast >/dev/null
cmake --build --preset native-fast --target playground >/dev/null
cmake --preset wasm >/dev/null
NODE_PATH=/usr/share/nodejs cmake --build --preset wasm --target playground_engine_js >/dev/null
engine=$PWD/build/wasm/playground/engine/playground_engine.js

searches=(
  "demo-walker-gap.json walker (a) the demo level's walker to clear the pit: jumpPower, gravity, walkSpeed, holeDistance free"
  "wallhugger-round-block.json crawler (b) a crawler round a block clockwise, every parameter free"
  "herd-in-pen.json herd (c) a herd of eight wanderers in a pen, tuned as one group"
  "demo-walker-unreachable.json walker the demo level's walker into a solid block: nothing meets it, the whole allowance"
  "demo-walker-among-64.json walker the same among 63 other objects: the whole allowance"
  "long-64.json 2 a mob among 64 objects for 20,000 frames, to keep in the left half"
)
echo "| search | settings | runs a setting | tried | native: s | native: tries/s | engine under node: s | engine: tries/s | found |"
echo "|---|---|---|---|---|---|---|---|---|"
for search in "${searches[@]}"; do
  read -r level object title <<<"$search"
  native=$(build/native-fast/playground/playground "benchmarks/tuning/$level" --tune "$object")
  runs=$(sed -nE 's/^Searching: .*its own settings: ([0-9]+) runs?.*/\1/p' <<<"$native")
  line=$(grep "settings tried" <<<"$native")
  settings=$(sed -E 's/.*: [0-9]+ of ([0-9]+) settings.*/\1/' <<<"$line")
  tried=$(sed -E 's/.*: ([0-9]+) of .*/\1/' <<<"$line")
  seconds=$(sed -E 's/.* in ([0-9.]+) s.*/\1/' <<<"$line")
  rate=$(sed -E 's/.* s, ([0-9]+) tries a second.*/\1/' <<<"$line")
  page=$(node --no-experimental-fetch tools/benchmark-tuning.mjs "$engine" "$workers" "benchmarks/tuning/$level" "$object")
  found=$(grep -q "No setting tried" <<<"$native" && echo "no proposal, the closest" || echo "$(grep -c '^  [0-9]' <<<"$native") proposals")
  grep -q "cut short" <<<"$line" && found="$found, cut short by the time bound"
  python3 - "$title" "$settings" "$runs" "$tried" "$seconds" "$rate" "$page" "$found" <<'PY'
import json, sys
title, settings, runs, tried, seconds, rate, page, found = sys.argv[1:]
p = json.loads(page)
cut = "cut short" in found or not p["complete"]
# Where a time bound falls depends on the machine: the tries then differ.
assert cut or p["tried"] == int(tried), "the engine tried %d, the playground %s" % (p["tried"], tried)
print("| %s | %s | %s | %s | %s | %s | %.2f | %s | %s |" % (title, "{:,}".format(int(settings)), runs, "{:,}".format(int(tried)),
      seconds, "{:,}".format(int(rate)), p["seconds"], "{:,}".format(int(p["triesPerSecond"])),
      found + ("" if p["complete"] else " (engine: cut short, %s tried)" % "{:,}".format(p["tried"]))))
PY
done
