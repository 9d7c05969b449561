#!/usr/bin/env bash
# memory_test.sh WORK_DIR LIMIT_MB PLAYGROUND [ARG...]: a level at the documented limits (64 objects, 20,000
# frames) runs to the end with --data and --png, with the playground's peak resident memory under LIMIT_MB.
# The objects take turns among the movements of the build's list (MVX_MOVEMENTS), at their defaults, bouncing off
# the walls. The playground is run as given, e.g. "wine playground.exe"; /usr/bin/time reports the largest process
# it waited for, which under Wine is the playground's own process.
set -euo pipefail
work=$1 limit_mb=$2
shift 2
rm -rf "$work" && mkdir -p "$work" && cd "$work"
python3 - "$MVX_MOVEMENTS" <<'LEVEL'
import json, sys
side = 256
art = ["#" * side] + ["#" + "." * (side - 2) + "#" for _ in range(side - 2)] + ["#" * side]
art[200] = "#" + "." * 20 + "#" * 100 + "." * (side - 122) + "#"
movements = sys.argv[1].split()
objects = []
for i in range(64):
    objects.append({"plugin": movements[i % len(movements)], "x": 16 + i % 16 * 60, "y": 16 + i // 16 * 150,
                    "box": {"width": 4, "height": 4, "hotX": 2, "hotY": 2},
                    "events": [{"on": "collision", "do": "bounce", "backOut": True}]})
json.dump({"frames": 20000, "seed": 3, "scenery": {"cell": 4, "art": art}, "objects": objects}, open("limits.json", "w"))
LEVEL
/usr/bin/time -f "%M" -o peak_kb "$@" limits.json --data frames.json --png pictures --every 5000 --scale 1
frames=$(grep -c '"dir"' frames.json)
rm -f frames.json
peak_mb=$(( $(cat peak_kb) / 1024 ))
echo "64 objects x 20,000 frames: $frames object frames written, peak resident memory $peak_mb MB (limit $limit_mb MB)"
[ "$frames" -eq $((64 * 20001)) ] && [ -s pictures/frame_20000.png ] && [ "$peak_mb" -lt "$limit_mb" ]
