#!/usr/bin/env bash
# tune_test.sh WORK_DIR REFERENCE_DIR PLAYGROUND [ARG...]: --tune on the command line. For each tuning test level
# the search's report is written; every proposal, written into the level as the object's (or its group's) params,
# is played by the same playground under every run its proof names (against a reference, as the level plays) and
# must meet every goal of every object, keeping the tuned ones out of solid; a sealed box gets none and its closest
# try. With REFERENCE_DIR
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
check "--max-seconds 0" 2 "--max-seconds takes a whole number from 1 to 3600" gap.json --tune 0 --max-seconds 0
check "an object that is not there" 1 'no object is named or numbered "jumper" (its objects: 0 to 0, "walker")' gap.json --tune jumper
check "a group that is not there" 1 'no object is named or numbered "flock" (its objects: 0 to 3, "sheep 1", "sheep 2", "sheep 3", "sheep 4"; its groups: "herd")' herd.json --tune flock
check "a folder for --out" 1 "is a folder; give a file name" gap.json --tune 0 --out .
check "the level for --out" 1 "--out: gap.json is the same file as the level gap.json" gap.json --tune 0 --out gap.json
check "what it will try, first" 0 "Searching: up to 612 settings on 4 threads, each in the runs its random picks need (its own settings: 2 runs, both start directions of walker); at most 20 s" random-walker.json --tune walker --max-tries 3000 --threads 4
check "a sealed box" 0 "No setting tried meets every goal. Closest: goal 0 (reach) missed by" sealed-box.json --tune prisoner --out sealed-box.report.json --max-tries 2000 --max-seconds 3600

# level object max-tries
searches=(
  "gap.json walker 3000"
  "patrol.json guard 20000"
  "wall.json hopper 3000"
  "block-clockwise.json crawler 20000"
  "arena-corner.json 0 2000"
  "random-walker.json walker 3000"
  "herd.json herd 2000"
)
# A time bound out of reach: where one falls depends on the machine, and the reports are compared.
for search in "${searches[@]}"; do
  read -r level object tries <<<"$search"
  name=${level%.json}
  check "$name: the search runs" 0 "tries a second" "$level" --tune "$object" --out "$name.report.json" --max-tries "$tries" --threads 4 --max-seconds 3600
done

# Each proposal into its level and played through under every run its proof names (the seed in place of the
# level's own, a start set of the one direction forced), its goals and every other object's checked on the frames,
# and the tuned objects kept out of solid. Against a reference (playground.exe under Wine, where each run starts
# Wine anew), only the level as it plays: the reports must then be the reference's, whose every run was played.
runs=all
[ "$reference" != "-" ] && runs=first
python3 - "$runs" "${playground[@]}" <<'PY' || fail "a proposal misses its goals (see above)"
import json, subprocess, sys
every_run = sys.argv[1] == "all"
playground = sys.argv[2:]

def solid_map(data):
    rows = []
    for runs in data["scenery"]:
        row, solid = [], False
        for n in runs:
            row += [solid] * n
            solid = not solid
        rows.append(row)
    return rows

def missed(level, tuned):
    json.dump(level, open("proposed.json", "w"))
    subprocess.run(playground + ["proposed.json", "--data", "proposed.data.json"], check=True, capture_output=True)
    data = json.load(open("proposed.data.json"))
    frames, rows = data["frames"], solid_map(data)
    solid = lambda x, y: 0 <= y < len(rows) and 0 <= x < len(rows[y]) and rows[y][x]
    groups = level.get("groups", {})
    found = []
    for i, obj in enumerate(level["objects"]):
        goals = obj.get("goals", []) + groups.get(obj.get("group"), {}).get("goals", [])
        w, h, hx, hy = data["objects"][i]["box"]
        def covers(x, y, inner=False):
            l, t = x - hx, y - hy
            return any(solid(px, py) for py in range(t + inner, t + h - inner) for px in range(l + inner, l + w - inner))
        places = [(f[i]["x"], f[i]["y"]) for f in frames]
        inside = lambda r, p: r["x"] <= p[0] < r["x"] + r["width"] and r["y"] <= p[1] < r["y"] + r["height"]
        for g, goal in enumerate(goals):
            kind = next(k for k in ("reach", "avoid", "stayIn", "onGround", "keepMoving", "stayInLevel") if k in goal)
            if kind == "reach":
                ok = any(inside(goal[kind], places[f]) for f in range(goal.get("from", 0), goal.get("by", len(frames) - 1) + 1))
            elif kind == "avoid":
                ok = not any(inside(goal[kind], p) for p in places)
            elif kind == "stayIn":
                ok = all(inside(goal[kind], p) for p in places)
            elif kind == "stayInLevel":
                ok = all(inside({"x": 0, "y": 0, "width": data["width"], "height": data["height"]}, p) for p in places)
            elif kind == "onGround":
                first, last = goal[kind] if isinstance(goal[kind], list) else (goal[kind], goal[kind])
                ok = all(covers(places[f][0], places[f][1] + 1) for f in range(first, last + 1))
            else:
                still, ok = 0, True
                for f in range(1, len(places)):
                    still = still + 1 if places[f] == places[f - 1] else 0
                    ok = ok and still <= goal[kind]
            if not ok: found.append("objects[%d] goal %d" % (i, g))
        if i in tuned and not obj.get("ghost"):
            overlapping = 0
            for f, p in enumerate(places):
                overlapping = overlapping + 1 if covers(*p) else 0
                if overlapping > 2 or (overlapping and w > 2 and h > 2 and covers(p[0], p[1], True)):
                    found.append("objects[%d] inside solid at frame %d" % (i, f)); break
    return found

def settled(level, report, entry):
    level = json.loads(json.dumps(level))
    members = entry.get("members") or [{"object": report["object"], "params": entry["params"]}]
    for member in members:
        level["objects"][member["object"]]["params"] = member["params"]
    return level, [m["object"] for m in members]

bad = 0
for name in ["gap", "patrol", "wall", "block-clockwise", "arena-corner", "random-walker", "herd", "sealed-box"]:
    level = json.load(open(name + ".json"))
    report = json.load(open(name + ".report.json"))
    if name == "sealed-box":
        if report["proposals"] or not report["closest"] or report["closest"]["kind"] != "reach":
            print("FAIL sealed-box: expected no proposal and the closest reach"); bad += 1
        played, tuned = settled(level, report, report["closest"])
        if missed(played, tuned) != ["objects[0] goal 0"]:
            print("FAIL sealed-box: the closest try misses", missed(played, tuned)); bad += 1
        continue
    if not report["proposals"]:
        print("FAIL %s: no proposal" % name); bad += 1
    for number, proposal in enumerate(report["proposals"]):
        played, tuned = settled(level, report, proposal)
        keys = {s["object"]: s["key"] for s in proposal["proof"]["startDirections"]}
        runs = proposal["proof"]["runs"] if every_run else proposal["proof"]["runs"][:1]
        for r, run in enumerate(runs):
            one = json.loads(json.dumps(played))
            if run["seed"] is not None: one["seed"] = run["seed"]
            for start in run["starts"]:
                one["objects"][start["object"]].setdefault("params", {})[keys[start["object"]]] = [start["direction"]]
            found = missed(one, tuned)
            if found:
                print("FAIL %s proposal %d %s, run %d: %s" % (name, number, proposal["changed"], r, found)); bad += 1
        print("ok   %s proposal %d %s played under %d of its runs (%s)" % (name, number, json.dumps(proposal["changed"]),
              len(runs), proposal["proof"]["text"]))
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
