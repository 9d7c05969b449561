#!/usr/bin/env bash
# Runs every test, installing what the machine lacks first: the native build under AddressSanitizer and
# UndefinedBehaviorSanitizer and optimised without them, the Windows build of the same suite under Wine against its
# .mvx files, a host of the platform's own C++ ABI against the same files, every fuzz harness for a bounded time, the
# live page's WebAssembly engine under node, the release zip, the live page in headless Chromium, and the README's
# lists and every command it shows, on a clean clone of its own.
#
# The workflows run side by side: every build at once, and each workflow's tests once those whose outputs they take
# have passed. Each writes its log to build/test-logs/<name>.log; a line for each says how it ended and how long
# its build and its tests took, a failed one's log ends the output, and the exit status is 1 when any failed. How
# many steps run at once, and the build and test jobs of each, follow from the cores (nproc), so that a small
# machine is asked for no more than a large one.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-prerequisites.sh

# One line a workflow: its name; the workflows whose outputs it takes, which must have passed first; and either
# "preset NAME", the preset's workflow, built at once and tested once those have passed, or a command, run then.
# The fuzz harnesses run for a fixed time each, so they come first.
workflows=(
  "fuzz          |              | preset fuzz"
  "native        |              | preset native"
  "native-fast   |              | preset native-fast"  # the suite optimised, the playground's memory check
  "windows       | native       | preset windows"  # its frames and searches are held to native's
  "wasm          | native       | preset wasm"  # the engine under node, byte for byte as native
  "msvc-abi-host | windows      | preset msvc-abi-host"  # the windows build's .mvx files under Wine
  "release       | windows wasm | cmake --workflow --preset release"  # packs the windows build's files and the page
  "browser       | native wasm  | tools/run-browser-tests.sh"  # the live page in a browser
  "readme        |              | preset readme"  # builds its own copies of what each README command makes
)

cores=$(nproc)
at_once=$(( cores / 3 > 2 ? cores / 3 : 2 ))
jobs=$(( (2 * cores + at_once - 1) / at_once ))
export CMAKE_BUILD_PARALLEL_LEVEL=$jobs CTEST_PARALLEL_LEVEL=$jobs
logs=build/test-logs
rm -rf "$logs" && mkdir -p "$logs"
echo "$cores cores: up to $at_once steps at once, $jobs build or test jobs each; logs in $logs/"

# For each workflow: needs, preset (empty for a command), command; its steps' state ("" not begun, running,
# passed, failed), begin times and lengths; and the workflow's result.
declare -A needs preset command build test began built_in tested_in result step_of
order=()
for line in "${workflows[@]}"; do
  IFS='|' read -r name wanted what <<<"$line"
  name=$(xargs <<<"$name")
  what=$(xargs <<<"$what")
  order+=("$name")
  needs[$name]=$(xargs <<<"$wanted")
  if [[ $what == preset\ * ]]; then preset[$name]=${what#preset }; else preset[$name]= command[$name]=$what; fi
  build[$name]= test[$name]=
  [ -n "${preset[$name]}" ] || build[$name]=passed
done

running=0
# launch NAME STEP: the workflow's build or its tests (or its command) in the background, into its log.
launch() {
  local name=$1 step=$2 log=$logs/$1.log
  if [ "$step" = build ]; then
    { cmake --preset "${preset[$name]}" && cmake --build --preset "${preset[$name]}"; } >>"$log" 2>&1 </dev/null &
  elif [ -n "${preset[$name]}" ]; then
    ctest --preset "${preset[$name]}" >>"$log" 2>&1 </dev/null &
  else
    ${command[$name]} >>"$log" 2>&1 </dev/null &
  fi
  step_of[$!]="$name $step"
  began[$name $step]=$SECONDS
  if [ "$step" = build ]; then build[$name]=running; else test[$name]=running; fi
  running=$(( running + 1 ))
}

# conclude NAME RESULT [NOTE]: the workflow's line: how it ended, how long its steps took, and why when it failed.
conclude() {
  local name=$1 parts=()
  result[$name]=$2
  [ -z "${preset[$name]}" ] || [ -z "${built_in[$name]:-}" ] || parts+=("built in ${built_in[$name]} s")
  [ -z "${tested_in[$name]:-}" ] || parts+=("$([ -n "${preset[$name]}" ] && echo tested || echo ran) in ${tested_in[$name]} s")
  [ -z "${3:-}" ] || parts+=("$3")
  printf '%-14s %-8s %s\n' "$name" "$2" "$(IFS='|'; echo "${parts[*]}" | sed 's/|/, /g')"
}

started=$SECONDS
while :; do
  for name in "${order[@]}"; do
    [ -z "${result[$name]:-}" ] || continue
    if [ -z "${build[$name]}" ]; then
      [ "$running" -ge "$at_once" ] || launch "$name" build
      continue
    fi
    [ "${build[$name]}" = passed ] && [ -z "${test[$name]}" ] || continue
    ready=1
    for need in ${needs[$name]}; do
      case ${result[$need]:-} in
        passed) ;;
        failed | "not run") ready=0; conclude "$name" "not run" "needs $need, which did not pass"; break ;;
        *) ready=0 ;;
      esac
    done
    [ "$ready" = 0 ] || [ "$running" -ge "$at_once" ] || launch "$name" test
  done
  [ "$running" -gt 0 ] || break
  status=0
  wait -n -p done_pid || status=$?
  running=$(( running - 1 ))
  read -r name step <<<"${step_of[$done_pid]}"
  took=$(( SECONDS - ${began[$name $step]} ))
  outcome=$([ "$status" = 0 ] && echo passed || echo failed)
  if [ "$step" = build ]; then
    build[$name]=$outcome built_in[$name]=$took
    [ "$outcome" = passed ] || conclude "$name" failed "its build failed with exit $status"
  else
    test[$name]=$outcome tested_in[$name]=$took
    if [ "$outcome" = passed ]; then conclude "$name" passed; else conclude "$name" failed "exit $status"; fi
  fi
done

passed=0 failed=0
for name in "${order[@]}"; do
  case ${result[$name]:-} in
    passed) passed=$(( passed + 1 )) ;;
    failed) failed=$(( failed + 1 )); echo; echo "--- the end of $logs/$name.log ---"; tail -40 "$logs/$name.log" ;;
    "not run") failed=$(( failed + 1 )) ;;
    *) failed=$(( failed + 1 )); conclude "$name" "not run" "it waits for a workflow the table does not have" ;;
  esac
done
echo
echo "workflows: $passed passed, $failed failed, in $(( SECONDS - started )) s"
[ "$failed" = 0 ]
