#!/usr/bin/env bash
# full_disk_test.sh WORK_DIR PLATFORM PLAYGROUND [ARG...]: outputs onto a file system of 256 KB that fills up, and
# onto read-only ones, each a tmpfs mounted here (as root, as CI runs; skipped with exit 77 where mounting is not
# permitted) and unmounted however the script ends. Every run fails with the real cause, says it wrote nothing,
# and leaves the file system as it was: no part of an output, no temporary file, no folder it made, an older file
# whole. PLATFORM is "native" or "wine" (Wine reports a read-only file system as a denied permission).
# MVX_MOVEMENTS holds the build's list of movements.
set -uo pipefail
work=$1 platform=$2
shift 2
playground=("$@")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/uses_movements.sh"
uses_movements Wanderer
source "$here/command_checks.sh"

mounted=()
unmount_all() {
  for target in "${mounted[@]}"; do umount "$target" 2>/dev/null || umount -l "$target"; done
  mounted=()
}
trap unmount_all EXIT
trap 'exit 1' INT TERM HUP
# What a run of this script that was killed left mounted.
while read -r target; do umount "$target" 2>/dev/null || umount -l "$target"; done < <(findmnt -rn -o TARGET | grep "^$work/")
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1

# small_file_system FOLDER OPTIONS: a tmpfs of 256 KB at FOLDER.
small_file_system() {
  mkdir -p "$1"
  mount -t tmpfs -o "size=256k${2:+,$2}" tmpfs "$1" && mounted+=("$PWD/$1")
}
if ! small_file_system trial 2>/dev/null; then
  echo "skipped: mounting a small file system (tmpfs) is not permitted here; run as root to test full and read-only disks"
  exit 77
fi
unmount_all

python3 - <<'LEVEL'
import json
mob = {"plugin": "Wanderer", "x": 10, "y": 10, "box": {"width": 2, "height": 2},
       "events": [{"on": "collision", "do": "bounce", "backOut": True}]}
walls = ["#" * 100] + ["#" + "." * 98 + "#"] * 98 + ["#" * 100]
json.dump({"frames": 2000, "seed": 7, "scenery": {"art": walls}, "objects": [mob] * 64}, open("level.json", "w"))
LEVEL
# A stand-in for the live page larger than the file system: all --replay needs of it is the slot for the level.
{ printf '<html><script type="application/json" id="embedded-level">null</script>'; head -c 400000 /dev/zero | tr '\0' ' '; printf '</html>\n'; } >page.html

# listing FOLDER: every path in FOLDER, hidden ones included, and what each file holds.
listing() { (cd "$1" && find . | sort && find . -type f -exec md5sum {} + | sort); }

# refused NAME FOLDER STATUS TEXT ARG...: the run exits with STATUS, prints TEXT and no "wrote", and leaves FOLDER
# as it was.
refused() {
  local name=$1 folder=$2 status=$3 text=$4
  shift 4
  local before output actual
  before=$(listing "$folder")
  output=$("${playground[@]}" "$@" 2>&1 | tr -d '\r')
  actual=${PIPESTATUS[0]}
  if [ "$actual" != "$status" ] || [[ "$output" != *"$text"* ]] || [[ "$output" == *wrote* ]]; then
    fail "$name: exit $actual (expected $status), printed: $(head -3 <<<"$output")"
    echo "expected to see: $text"
    return
  fi
  if [ "$(listing "$folder")" != "$before" ]; then
    fail "$name: $folder now holds: $(cd "$folder" && find . | head -5 | paste -sd' ')"
    return
  fi
  echo "ok   $name, and $folder is as it was"
}

small_file_system full
echo "an older file" >full/older.json
refused "--data onto a full disk" full 1 "full/d.json: cannot write the file (the disk is full)" level.json --data full/d.json
refused "--data over an older file onto a full disk" full 1 "full/older.json: cannot write the file (the disk is full)" \
  level.json --data full/older.json
refused "--png onto a full disk" full 1 "cannot write the file (the disk is full)" level.json --png full/new/frames
refused "--replay onto a full disk" full 1 "full/r.html: cannot write the file (the disk is full)" \
  level.json --replay full/r.html --page page.html
mkdir -p elsewhere
refused "--data onto a full disk, --replay beside it" elsewhere 1 "full/d.json: cannot write the file (the disk is full)" \
  level.json --data full/d.json --replay elsewhere/r.html --page page.html
unmount_all

read_only=$([ "$platform" = wine ] && echo "permission denied" || echo "the file system is read-only")
small_file_system sealed ro
refused "--data onto a read-only file system" sealed 1 "sealed/d.json: cannot create the file ($read_only)" \
  level.json --data sealed/d.json
refused "--png onto a read-only file system" sealed 1 "sealed/frames: cannot create the folder sealed/frames ($read_only)" \
  level.json --png sealed/frames
unmount_all
small_file_system frozen && mkdir frozen/frames && mount -o remount,ro frozen
refused "--png into a folder on a read-only file system" frozen 1 \
  "frozen/frames/frame_00000.png: cannot create the file ($read_only)" level.json --png frozen/frames
unmount_all

finish
