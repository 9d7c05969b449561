#!/usr/bin/env bash
# expect_stack_imbalance.sh "MOVEMENT..." RUNNER HOST: runs the host built with SetSpeed declared one argument too
# long and passes only when it fails for that reason alone: every failure is the stack imbalance across SetSpeed,
# seen for each plug-in of the build's list of movements, and the run exits nonzero.
set -uo pipefail
movements=$1
shift
output=$("$@" 2>&1)
status=$?
echo "$output"
failures=$(grep '^FAIL ' <<<"$output")
expected='stack imbalance: ESP moved by -4 bytes across SetSpeed$'
if [ "$status" -eq 0 ]; then
  echo "expected a failing run, got exit code 0"
  exit 1
fi
if grep -v -- "$expected" <<<"$failures" | grep -q .; then
  echo "expected only the stack imbalance across SetSpeed to fail"
  exit 1
fi
for plugin in $movements; do
  if ! grep -q "^FAIL $plugin.mvx: $expected" <<<"$failures"; then
    echo "expected the stack imbalance across SetSpeed for $plugin.mvx"
    exit 1
  fi
done
echo "the misdeclared slot was caught: exit code $status"
