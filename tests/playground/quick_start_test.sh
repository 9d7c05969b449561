#!/usr/bin/env bash
# quick_start_test.sh PLAYGROUND: the README's quick start, run as written from the repository's top folder,
# writes its replay where git ignores it. Skipped (exit code 77) when its level uses a movement that the build's
# list (MVX_MOVEMENTS) does not hold.
set -euo pipefail
playground=$1
cd "$(dirname "$0")/../.."
line=$(grep -m1 '^`build/native/playground/playground ' README.md) || { echo "README.md has no quick start line"; exit 1; }
command=${line#\`}
command=${command%% && *}
output=${command##*--replay }
output=${output%% *}
level=${command#build/native/playground/playground }
level=${level%% *}
movements=$(python3 -c 'import json, sys; print(*{o["plugin"] for o in json.load(open(sys.argv[1]))["objects"]})' "$level")
for movement in $movements; do
  if [[ " $MVX_MOVEMENTS " != *" $movement "* ]]; then
    echo "skipped: $level uses the $movement, which the build's list of movements does not hold"
    exit 77
  fi
done
rm -f "$output"
# The README names the native build's playground; the test runs the one it was given with the same arguments.
"$playground" ${command#build/native/playground/playground }
[ -s "$output" ] || { echo "the quick start wrote no $output"; exit 1; }
git check-ignore -q "$output" || { echo "$output is not ignored by git"; exit 1; }
rm -f "$output"
echo "the quick start writes $output, which git ignores"
