#!/usr/bin/env bash
# tune_test.sh WORK_DIR REFERENCE_DIR PLAYGROUND [ARG...]: --tune on the command line. For each tuning test level
# the search's report is written; every proposal, written into the level as the object's params, is played by
# the same playground and must meet every goal; a sealed box gets none and its closest try. With REFERENCE_DIR
# holding another build's reports (the native build's, for playground.exe under Wine) the reports must be the
# same; with "-" this run's reports are kept in WORK_DIR for such a comparison.
# MVX_MOVEMENTS holds the build's list of movements.
set -uo pipefail
work=$1
reference=$2
shift 2
playground=("$@")
# The tuning levels hold each of the three movements.
source "$(dirname "$0")/uses_movements.sh"
uses_movements Vaulter Wallhugger Wanderer
levels=$(cd "$(dirname "$0")/levels/tuning" && pwd)
source "$(dirname "$0")/command_checks.sh"
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1

cp "$levels"/*.json .
check "--out without --tune" 2 "--out goes with --tune" gap.json --out r.json
check "--tune with --data" 2 "--tune searches; play the level apart" gap.json --tune 0 --data d.json
check "--max-tries 0" 2 "--max-tries takes a whole number from 1 to 100000000" gap.json --tune 0 --max-tries 0
check "an object that is not there" 1 'no object is named or numbered "jumper" (its objects: 0 to 0, "walker")' gap.json --tune jumper
check "a folder for --out" 1 "is a folder; give a file name" gap.json --tune 0 --out .
check "the level for --out" 1 "--out: gap.json is the same file as the level gap.json" gap.json --tune 0 --out gap.json
check "a sealed box" 0 "No setting tried meets every goal. Closest: goal 0 (reach) missed by" sealed-box.json --tune prisoner --out sealed-box.report.json --max-tries 2000

# level object max-tries
searches=(
  "gap.json walker 3000"
  "patrol.json guard 20000"
  "wall.json hopper 3000"
  "block-clockwise.json crawler 20000"
  "arena-corner.json 0 2000"
)
for search in "${searches[@]}"; do
  read -r level object tries <<<"$search"
  name=${level%.json}
  check "$name: the search runs" 0 "tries a second" "$level" --tune "$object" --out "$name.report.json" --max-tries "$tries" --threads 4
done

# Each proposal into its level, played through, its goals checked on the frames.
python3 - "${playground[@]}" <<'PY' || fail "a proposal misses its goals (see above)"
import json, subprocess, sys
playground = sys.argv[1:]
bad = 0
for name in ["gap", "patrol", "wall", "block-clockwise", "arena-corner", "sealed-box"]:
    level = json.load(open(name + ".json"))
    report = json.load(open(name + ".report.json"))
    index = report["object"]
    goals = level["objects"][index]["goals"]
    proposals = report["proposals"]
    if name == "sealed-box":
        if proposals or not report["closest"] or report["closest"]["kind"] != "reach":
            print("FAIL sealed-box: expected no proposal and the closest reach"); bad += 1
        proposals = [report["closest"]]
    elif not proposals:
        print("FAIL %s: no proposal" % name); bad += 1
    for number, proposal in enumerate(proposals):
        level["objects"][index]["params"] = proposal["params"]
        json.dump(level, open("proposed.json", "w"))
        subprocess.run(playground + ["proposed.json", "--data", "proposed.data.json"], check=True, capture_output=True)
        frames = json.load(open("proposed.data.json"))["frames"]
        def inside(region, frame):
            o = frames[frame][index]
            return region["x"] <= o["x"] < region["x"] + region["width"] and region["y"] <= o["y"] < region["y"] + region["height"]
        missed = []
        for g, goal in enumerate(goals):
            kind = next(k for k in ("reach", "avoid", "stayIn") if k in goal)
            last = goal.get("by", len(frames) - 1) if kind == "reach" else len(frames) - 1
            hits = [inside(goal[kind], f) for f in range(last + 1)]
            ok = any(hits) if kind == "reach" else (not any(hits) if kind == "avoid" else all(hits))
            if not ok: missed.append(g)
        expected = [0] if name == "sealed-box" else []
        if missed != expected:
            print("FAIL %s proposal %d %s: goals missed %s" % (name, number, proposal["changed"], missed)); bad += 1
        else:
            print("ok   %s proposal %d %s played" % (name, number, json.dumps(proposal["changed"])))
sys.exit(1 if bad else 0)
PY

if [ "$reference" != "-" ]; then
  for report in "$reference"/*.report.json; do
    if cmp -s "$report" "$(basename "$report")"; then echo "ok   $(basename "$report") as the reference"
    else fail "$(basename "$report") differs from $report"; fi
  done
fi
rm -f proposed.json proposed.data.json
finish
