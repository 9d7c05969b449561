#!/usr/bin/env bash
# command_line_test.sh WORK_DIR PLAYGROUND [ARG...]: the playground's command line, case by case: what it prints,
# its exit status, and that a run which fails writes nothing. The playground is run as given, e.g. "wine
# playground.exe". MVX_MOVEMENTS holds the build's list of movements.
set -uo pipefail
work=$1
shift
playground=("$@")
# The levels it plays hold a Wanderer and a Wallhugger.
source "$(dirname "$0")/uses_movements.sh"
uses_movements Wanderer Wallhugger
levels=$(cd "$(dirname "$0")/levels" && pwd)
source "$(dirname "$0")/command_checks.sh"
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1

# A 4096 x 4096 scenery, and a level with a plug-in that does not exist.
printf '{"frames": 2, "scenery": {"cell": 64, "art": [%s]}, "objects": [{"plugin": "Wanderer", "x": 0, "y": 0, "box": {"width": 1, "height": 1}}]}\n' \
  "$(printf '"%s",' $(for _ in $(seq 64); do printf '%064d ' 0 | tr 0 .; done) | sed 's/,$//')" >big.json
printf '{"frames": 2, "scenery": {"art": ["."]}, "objects": [{"plugin": "Jumper", "x": 0, "y": 0, "box": {"width": 1, "height": 1}, "params": {"speed": 1}}]}\n' >jumper.json
cp "$levels/browser.json" level.json
# A long level, and a stand-in for the live page: all --replay needs of it is the slot for the level.
python3 -c 'import json; json.dump({"frames": 20000, "scenery": {"art": ["."]}, "objects": [{"plugin": "Wanderer", "x": 0, "y": 0, "box": {"width": 1, "height": 1}}] * 64}, open("long.json", "w"))'
printf '<html><script type="application/json" id="embedded-level">null</script></html>\n' >page.html


# absent NAME PATH...: the files are not there.
absent() {
  local name=$1
  shift
  for path in "$@"; do
    if [ -e "$path" ]; then fail "$name: $path was written"; return; fi
  done
  echo "ok   $name"
}

check "--help" 0 "usage: playground LEVEL.json" --help
check "-h after a level" 0 "--every N" level.json -h
check "--scale too big" 2 '--scale takes a whole number from 1 to 8, not "9"' level.json --png p --scale 9
check "--scale not a number" 2 '--scale takes a whole number from 1 to 8, not "two"' level.json --png p --scale two
check "--every 0" 2 '--every takes a whole number from 1 to 10000, not "0"' level.json --png p --every 0
check "--data without a file" 2 "--data needs a value" level.json --data
check "an option where a value should be" 2 "--data needs a value: FILE.json" level.json --data --png frames
absent "no file named as the option" ./--png frames
# Every option that takes a value, given an empty one or given twice: each says what it needs, and nothing is written.
for option in --plugins --replay --page --data --png --scale --every --tune --out --max-tries --threads; do
  check "$option \"\"" 2 "$option is given an empty value; it needs" level.json "$option" ""
  check "$option twice" 2 "$option is given twice (\"1\" and \"2\"); give it once" level.json "$option" 1 "$option" 2
done
absent "nothing written for an empty value" level.html 1 2
check "an empty level name" 2 "the level is given as an empty name" ""
check "unknown option" 2 "unknown option --colour" level.json --colour
check "no level" 2 "give a level file"
check "a folder as the level" 1 ": is a folder, not a level file" .
check "a plug-in that is not there" 1 "objects[0].plugin: there is no plug-in Jumper in " jumper.json --data j.json
check "the plug-ins that are there" 1 "(it holds $(tr ' ' '\n' <<<"$MVX_MOVEMENTS" | sort | paste -sd, | sed 's/,/, /g'))" \
  jumper.json --data j.json
absent "nothing written for a missing plug-in" j.json
check "pictures too large" 1 "--scale 8 makes pictures of 32768 x 32768 pixels; a picture may be at most 4096 pixels a side, which for this level is --scale 1 at most" big.json --png big --scale 8
absent "nothing written for pictures too large" big
check "a long level's page" 0 "wrote long.html" long.json --replay long.html --page page.html
grep -q '"frames\\": 20000' long.html || { fail "long.html does not hold the level"; }
check "--page that is not there" 1 "missing.html: cannot open the live page" level.json --replay m.html --page missing.html
absent "no page written without its page" m.html
check "--data into a missing folder" 1 "the folder no/such does not exist" level.json --replay r.html --page page.html --data no/such/d.json
absent "nothing written when one output cannot be" r.html
: >file
check "--png onto a file" 1 "file: is a file, not a folder for the pictures" level.json --data d.json --png file
absent "no data when the pictures cannot be written" d.json
echo old >kept.json
check "--replay onto a folder" 1 "is a folder; give a file name" level.json --data kept.json --replay . --page page.html
check "--png onto a file, an older --data file" 1 "is a file, not a folder" level.json --data kept.json --png file
if [ "$(cat kept.json)" = old ]; then echo "ok   an older file stays as it was"; else fail "kept.json changed"; fi
check "--png creates its folder" 0 "wrote the frames to new/frames" level.json --png new/frames --every 20
for frame in 00000 00020 00040; do
  [ -s "new/frames/frame_$frame.png" ] || { fail "new/frames/frame_$frame.png missing"; }
done
check "--data and --replay" 0 "wrote d.json" level.json --data d.json --replay r.html --page page.html
check "--data onto a device" 0 "wrote /dev/null" level.json --data /dev/null
[ -c /dev/null ] || { fail "/dev/null is no longer a device"; }
[ -s r.html ] && [ -s d.json ] || { fail "the outputs are missing"; }

# An object's settings as the host's grid shows them, and the questions --jump-target takes.
check "--settings" 0 $'mob (Wanderer)\nSpeed: ' level.json --settings mob
check "--settings with --data" 2 "--settings prints the settings; ask for anything else apart" level.json --settings 0 --data s.json
absent "nothing written with --settings" s.json
check "--settings of no such object" 1 'no object is named or numbered "walker"' level.json --settings walker
check "--gap without --jump-target" 2 "--rise, --gap and --airtime go with --jump-target" level.json --gap 40
check "--jump-target without a target" 2 "--jump-target needs --rise, --gap or --airtime" level.json --jump-target 0
check "--gap too wide" 2 '--gap takes a whole number from 1 to 1023, not "2000"' level.json --jump-target 0 --gap 2000
check "--jump-target with --tune" 2 "two questions: ask one at a time" level.json --jump-target 0 --gap 40 --tune 0
check "--jump-target of a crawler" 1 "plugin: Wallhugger does not jump" level.json --jump-target crawler --gap 40
if [[ " $MVX_MOVEMENTS " == *" Vaulter "* ]]; then
  printf '{"frames": 2, "scenery": {"art": ["."]}, "objects": [{"name": "hopper", "plugin": "Vaulter", "x": 0, "y": 0, "box": {"width": 6, "height": 12, "hotX": 3, "hotY": 11}, "params": {"holeJump": true}}]}\n' >hopper.json
  check "--jump-target" 0 "hopper (object 0, Vaulter): 5 settings give a gap of 40 px (" hopper.json --jump-target hopper --gap 40 --out jumps.json
  grep -q '"exact": 5' jumps.json || fail "jumps.json does not hold the answer"
  check "--jump-target, none exact" 0 "no settings measured give exactly a rise of 54 px, 5 frames in the air" hopper.json --jump-target 0 --rise 54 --airtime 5
fi

finish
