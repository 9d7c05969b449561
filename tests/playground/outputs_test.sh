#!/usr/bin/env bash
# outputs_test.sh WORK_DIR PLATFORM CASES PLAYGROUND [ARG...]: every output is whole or absent, case by case.
# CASES "runs": runs writing one file at once each leave a whole file; a run stopped by SIGINT, SIGTERM or SIGHUP
# part way leaves no output, no temporary file, no folder it made, and an older file as it was; outputs through
# links and onto devices go where they point; a failure names its cause.
# CASES "disks": outputs onto a file system of 256 KB that fills up, and onto read-only ones, each a tmpfs mounted
# here (as root, as CI runs; skipped with exit 77 where mounting is not permitted) and unmounted however the script
# ends: every run fails with the real cause, says it wrote nothing, and leaves the file system as it was.
# PLATFORM is "native" or "wine" (playground.exe under Wine, where a few answers are the platform's own).
# MVX_MOVEMENTS holds the build's list of movements.
set -uo pipefail
work=$1 platform=$2 cases=$3
shift 3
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
# Background runs keep SIGINT (a shell without job control starts them ignoring it).
set -m

python3 - <<'LEVELS'
import json
mob = {"plugin": "Wanderer", "x": 10, "y": 10, "box": {"width": 2, "height": 2},
       "events": [{"on": "collision", "do": "bounce", "backOut": True}]}
walls = ["#" * 100] + ["#" + "." * 98 + "#"] * 98 + ["#" * 100]
def level(name, frames, objects, **extra):
    json.dump(dict({"frames": frames, "seed": 7, "scenery": {"art": walls}, "objects": objects}, **extra), open(name, "w"))
level("long.json", 20000, [mob] * 64)             # 337 MB of --data: long enough to be stopped part way
level("medium.json", 2000, [mob] * 64)             # 34 MB of --data, for runs at once and full disks
level("pictures.json", 3000, [mob] * 64)           # 3001 frame pictures
level("search.json", 20000, [dict(mob, goals=[{"reach": {"x": 30000, "y": 30000, "width": 1, "height": 1}}])])
LEVELS
# Stand-ins for the live page: all --replay needs of it is the slot for the level; one is larger than a small disk.
printf '<html><script type="application/json" id="embedded-level">null</script></html>\n' >page.html
{ printf '<html><script type="application/json" id="embedded-level">null</script>'; head -c 400000 /dev/zero | tr '\0' ' '; printf '</html>\n'; } >big_page.html

# leftovers NAME: no temporary file of a run is left in the work folder or below it.
leftovers() {
  local found
  found=$(find . -name '.playground-*' | head -3)
  if [ -n "$found" ]; then fail "$1: temporary files left: $found"; else echo "ok   $1: no temporary file left"; fi
}

# Under Wine a killed process's files marked to be deleted go when the wine server closes its handles, a moment
# after the process has ended: wait for that (a file still there after two minutes is left for good).
deletions_done() {
  local waited=0
  while [ -n "$(find . -name '.playground-*' | head -1)" ] && [ "$waited" -lt 1200 ]; do
    sleep 0.1
    waited=$((waited + 1))
  done
}

# The exit status of a run a signal stopped: natively the shell's 128 + the signal; under Wine, Ctrl-C's ends the
# process as Windows does (STATUS_CONTROL_C_EXIT, of which the shell sees the low byte, 58), and the others kill it.
expected_status() {
  case "$platform:$1" in
    wine:INT) echo 58 ;;
    *) echo $((128 + $(kill -l "$1"))) ;;
  esac
}

# small_file_system FOLDER OPTIONS: a tmpfs of 256 KB at FOLDER.
small_file_system() {
  mkdir -p "$1"
  mount -t tmpfs -o "size=256k${2:+,$2}" tmpfs "$1" && mounted+=("$PWD/$1")
}

# listing PATH: every path in PATH, hidden ones included, and what each file holds; or "absent".
listing() {
  if [ -e "$1" ]; then (cd "$(dirname "$1")" && find "$(basename "$1")" | sort && find "$(basename "$1")" -type f -exec md5sum {} + | sort)
  else echo absent; fi
}

# stopped NAME SIGNAL READY KEPT... -- ARG...: a run of ARG is sent SIGNAL once the shell test READY holds; it ends
# with the status of that signal, says it wrote nothing, and leaves KEPT as they were.
stopped() {
  local name=$1 signal=$2 ready=$3
  shift 3
  local kept=()
  while [ "$1" != -- ]; do kept+=("$1"); shift; done
  shift
  local before=()
  for path in "${kept[@]}"; do before+=("$(listing "$path")"); done
  "${playground[@]}" "$@" >stopped.out 2>&1 &
  local pid=$!
  until eval "$ready" || ! kill -0 "$pid" 2>/dev/null; do sleep 0.02; done
  kill -"$signal" "$pid" 2>/dev/null
  wait "$pid"
  local status=$? wanted
  wanted=$(expected_status "$signal")
  if [ "$status" != "$wanted" ] || grep -q wrote stopped.out; then
    fail "$name: exit $status (expected $wanted), printed: $(head -3 stopped.out)"
    return
  fi
  for i in "${!kept[@]}"; do
    if [ "$(listing "${kept[$i]}")" != "${before[$i]}" ]; then
      fail "$name: ${kept[$i]} is not as it was"
      return
    fi
  done
  echo "ok   $name"
  [ "$platform" != wine ] || deletions_done
  leftovers "$name"
}

# linked NAME: link.json is still a link, and real/linked.json holds the level's frames.
linked() {
  if [ -L link.json ] && grep -q '"frames"' real/linked.json; then echo "ok   $1: the link stays, and its file is written"
  else fail "$1: link.json is no longer a link, or real/linked.json does not hold the frames"; fi
}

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

run_cases() {
  # Runs writing one file at once: each says it wrote it, and the file is whole: the one a single run writes.
  "${playground[@]}" medium.json --data alone.json >/dev/null 2>&1 || fail "a single run of medium.json failed"
  runs=$([ "$platform" = wine ] && echo 4 || echo 8)
  pids=()
  for i in $(seq "$runs"); do
    "${playground[@]}" medium.json --data same.json >"run$i.out" 2>&1 &
    pids+=($!)
  done
  wrote=0
  for i in $(seq "$runs"); do
    wait "${pids[$((i - 1))]}" && grep -q "wrote same.json" "run$i.out" && wrote=$((wrote + 1))
  done
  if [ "$wrote" = "$runs" ] && cmp -s alone.json same.json; then
    echo "ok   $runs runs writing one file at once each wrote it whole"
  else
    fail "$runs runs at once: $wrote said they wrote same.json; it is$(cmp -s alone.json same.json || echo " not") the whole file"
  fi
  rm -f alone.json same.json
  leftovers "runs at once"

  temporary_there='[ -n "$(find . -name ".playground-*" -size +0 | head -1)" ]'
  temporary_made='[ -n "$(find . -name ".playground-*" | head -1)" ]'  # a search writes its report only at its end
  echo "an older file" >older.json
  for signal in INT TERM HUP; do
    stopped "--data, stopped by SIG$signal" "$signal" "$temporary_there" new.json -- long.json --data new.json
    stopped "--data over an older file, stopped by SIG$signal" "$signal" "$temporary_there" older.json -- \
      long.json --data older.json --replay page_out.html --page page.html
    [ ! -e page_out.html ] || fail "SIG$signal: --replay was written though --data was stopped"
    stopped "--out of a search, stopped by SIG$signal" "$signal" "$temporary_made" report.json -- \
      search.json --tune 0 --out report.json --max-tries 100000000
  done
  # Under Wine a process killed by SIGTERM or SIGHUP runs no code of its own: its files go as the system closes them
  # (they are marked to be deleted until kept), but the folders it made stay.
  signals=$([ "$platform" = wine ] && echo INT || echo "INT TERM HUP")
  for signal in $signals; do
    stopped "--png into a new folder, stopped by SIG$signal" "$signal" '[ -n "$(ls -A new/frames 2>/dev/null)" ]' new -- \
      pictures.json --png new/frames --every 10
  done
  mkdir -p frames && echo "an older frame" >frames/frame_00000.png
  stopped "--png over older frames, stopped by SIGINT" INT "$temporary_there" frames/frame_00000.png -- \
    pictures.json --png frames --every 10
  [ "$(ls -A frames)" = frame_00000.png ] && echo "ok   the folder holds only what it held" || fail "frames holds $(ls -A frames | head -3)"

  # What a path names is what is written. A link to a file is written through (natively also one whose file is not
  # there yet); a device is written in place.
  mkdir -p real && echo "an older file" >real/linked.json && ln -sf real/linked.json link.json
  check "--data through a link" 0 "wrote link.json" medium.json --data link.json
  linked "--data through a link"
  if [ "$platform" = native ]; then
    rm real/linked.json
    check "--data through a link to a file not there yet" 0 "wrote link.json" medium.json --data link.json
    linked "--data through a link to a file not there yet"
  fi
  check "--data onto a device" 0 "wrote /dev/null" medium.json --data /dev/null
  [ -c /dev/null ] && echo "ok   /dev/null is still a device" || fail "/dev/null is no longer a device"

  # A failure names its cause, and leaves nothing.
  : >a_file
  check "--png under a file" 1 "a_file/frames: cannot create the folder a_file/frames (a part of the path is a file, not a folder)" \
    medium.json --png a_file/frames
  if [ "$platform" = native ]; then
    mkdir -p closed && chmod 555 closed
    # Root may write anywhere: the run is made as nobody.
    as_nobody=()
    [ "$(id -u)" = 0 ] && as_nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    output=$("${as_nobody[@]}" "${playground[@]}" "$PWD/medium.json" --data "$PWD/closed/d.json" 2>&1)
    [[ "$output" == *"closed/d.json: cannot create the file (permission denied)"* ]] && echo "ok   a folder that may not be written" ||
      fail "a folder that may not be written: $output"
  fi
  leftovers "failures"
}

disk_cases() {
  small_file_system full
  echo "an older file" >full/older.json
  refused "--data onto a full disk" full 1 "full/d.json: cannot write the file (the disk is full)" medium.json --data full/d.json
  refused "--data over an older file onto a full disk" full 1 "full/older.json: cannot write the file (the disk is full)" \
    medium.json --data full/older.json
  refused "--png onto a full disk" full 1 "cannot write the file (the disk is full)" medium.json --png full/new/frames
  refused "--replay onto a full disk" full 1 "full/r.html: cannot write the file (the disk is full)" \
    medium.json --replay full/r.html --page big_page.html
  mkdir -p elsewhere
  refused "--data onto a full disk, --replay beside it" elsewhere 1 "full/d.json: cannot write the file (the disk is full)" \
    medium.json --data full/d.json --replay elsewhere/r.html --page big_page.html
  unmount_all

  read_only=$([ "$platform" = wine ] && echo "permission denied" || echo "the file system is read-only")
  small_file_system sealed ro
  refused "--data onto a read-only file system" sealed 1 "sealed/d.json: cannot create the file ($read_only)" \
    medium.json --data sealed/d.json
  refused "--png onto a read-only file system" sealed 1 "sealed/frames: cannot create the folder sealed/frames ($read_only)" \
    medium.json --png sealed/frames
  unmount_all
  small_file_system frozen && mkdir frozen/frames && mount -o remount,ro frozen
  refused "--png into a folder on a read-only file system" frozen 1 \
    "frozen/frames/frame_00000.png: cannot create the file ($read_only)" medium.json --png frozen/frames
  unmount_all
}

case "$cases" in
  runs) run_cases ;;
  disks)
    if ! small_file_system trial 2>/dev/null; then
      echo "skipped: mounting a small file system (tmpfs) is not permitted here; run as root to test full and read-only disks"
      exit 77
    fi
    unmount_all
    disk_cases
    ;;
esac
finish
