#!/usr/bin/env bash
# sanitizer_exit_test.sh WORK_DIR PLAYGROUND PLUGIN_DIR: a level whose plug-in writes through a null pointer. The
# sanitizer build reports it, naming the place, and exits with 4, so that the crash is not taken for a refused
# level (1).
set -uo pipefail
work=$1 playground=$2 plugins=$3
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
printf '{"frames": 1, "scenery": {"art": ["."]}, "objects": [{"plugin": "Crasher", "x": 0, "y": 0, "box": {"width": 1, "height": 1}}]}\n' >crash.json
output=$("$playground" crash.json --plugins "$plugins" --data out.json 2>&1)
status=$?
if [ "$status" = 4 ] && [[ "$output" == *"crashing_plugin.c:7"* ]] && [ ! -e out.json ]; then
  echo "ok   a crash exits with 4"
else
  echo "FAIL a crash exited with $status, printed:"
  echo "$output" | head -5
  exit 1
fi
