#!/usr/bin/env bash
# Runs every test, installing what the machine lacks first: the native build under AddressSanitizer and
# UndefinedBehaviorSanitizer and optimised without them, the Windows build of the same suite under Wine against its
# .mvx files, a host of the platform's own C++ ABI against the same files, every fuzz harness for a bounded time, the
# live page's WebAssembly engine under node, the release zip, and the live page in headless Chromium.
#
# The workflows run side by side as far as one takes another's output, each writing its log to
# build/test-logs/<name>.log; a line for each says how long it took and how it ended, a failed one's log ends the
# output, and the exit status is 1 when any failed. How many run at once, and the build and test jobs each runs, are
# sized from the cores (nproc), so that a small machine is not asked for more than a large one.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-prerequisites.sh

# One line a workflow: its name, the workflows whose outputs it takes (which must have passed), its command. The
# fuzz harnesses run for a fixed time each, so they start first.
workflows=(
  "fuzz          |                | cmake --workflow --preset fuzz"
  "native        |                | cmake --workflow --preset native"
  "native-fast   |                | cmake --workflow --preset native-fast"  # the suite optimised, the playground's memory check
  "windows       | native         | cmake --workflow --preset windows"  # its frames and searches are held to native's
  "msvc-abi-host | windows        | cmake --workflow --preset msvc-abi-host"  # the windows build's .mvx files
  "wasm          | native         | cmake --workflow --preset wasm"  # the engine under node, byte for byte as native
  "release       | windows wasm   | cmake --workflow --preset release"  # packs the windows build's files and the page
  "browser       | native wasm    | tools/run-browser-tests.sh"  # the live page in a browser
)

cores=$(nproc)
at_once=$(( cores / 3 > 2 ? cores / 3 : 2 ))
jobs=$(( (2 * cores + at_once - 1) / at_once ))
export CMAKE_BUILD_PARALLEL_LEVEL=$jobs CTEST_PARALLEL_LEVEL=$jobs
logs=build/test-logs
rm -rf "$logs" && mkdir -p "$logs"
echo "$cores cores: up to $at_once workflows at once, $jobs build or test jobs each; logs in $logs/"

declare -A needs command result started_at pid_of
order=()
for line in "${workflows[@]}"; do
  IFS='|' read -r name wanted run <<<"${line%%#*}"
  name=$(xargs <<<"$name")
  order+=("$name")
  needs[$name]=$(xargs <<<"$wanted")
  command[$name]=$(xargs <<<"$run")
done

start() {
  local name=$1
  started_at[$name]=$SECONDS
  ${command[$name]} >"$logs/$name.log" 2>&1 </dev/null &
  pid_of[$!]=$name
  result[$name]=running
}

# finished NAME STATUS RESULT: its line, as it ends.
finished() {
  local name=$1 status=$2 time=
  result[$name]=$status
  [ -z "${started_at[$name]:-}" ] || time="$(( SECONDS - ${started_at[$name]} )) s"
  printf '%-14s %-46s %7s\n' "$name" "$3" "$time"
}

running=0
began=$SECONDS
while :; do
  waiting=0
  for name in "${order[@]}"; do
    [ -z "${result[$name]:-}" ] || continue
    ready=1
    for need in ${needs[$name]}; do
      case ${result[$need]:-} in
        passed) ;;
        failed | "not run") finished "$name" "not run" "not run: needs $need, which did not pass"; ready=2; break ;;
        *) ready=0 ;;
      esac
    done
    if [ "$ready" = 1 ] && [ "$running" -lt "$at_once" ]; then
      start "$name"
      running=$(( running + 1 ))
    elif [ "$ready" != 2 ]; then
      waiting=1
    fi
  done
  [ "$running" -gt 0 ] || break
  status=0
  wait -n -p done_pid || status=$?
  running=$(( running - 1 ))
  name=${pid_of[$done_pid]}
  if [ "$status" = 0 ]; then finished "$name" passed passed; else finished "$name" failed "FAILED (exit $status)"; fi
done
[ "$waiting" = 0 ] || { echo "workflows left waiting: a need names no workflow"; exit 1; }

passed=0 failed=0
for name in "${order[@]}"; do
  if [ "${result[$name]}" = passed ]; then passed=$(( passed + 1 )); else failed=$(( failed + 1 )); fi
  if [ "${result[$name]}" = failed ]; then
    echo
    echo "--- the end of $logs/$name.log ---"
    tail -40 "$logs/$name.log"
  fi
done
echo
echo "workflows: $passed passed, $failed failed, in $(( SECONDS - began )) s"
[ "$failed" = 0 ]
