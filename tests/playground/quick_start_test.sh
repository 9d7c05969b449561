#!/usr/bin/env bash
# quick_start_test.sh PLAYGROUND: the README's quick start, run as written from the repository's top folder,
# writes its replay where git ignores it. Skipped (exit code 77) when its level uses a movement that the build's
# list (MVX_MOVEMENTS) does not hold.
set -euo pipefail
playground=$1
cd "$(dirname "$0")/../.."
readme_playground='build/native-fast/playground/playground '
line=$(grep -m1 "^\`$readme_playground" README.md) || { echo "README.md has no quick start line"; exit 1; }
command=${line#\`}
command=${command%% && *}
output=${command##*--replay }
output=${output%% *}
level=${command#"$readme_playground"}
level=${level%% *}
source tests/playground/uses_movements.sh
uses_movements $(python3 -c 'import json, sys; print(*{o["plugin"] for o in json.load(open(sys.argv[1]))["objects"]})' "$level")
rm -f "$output"
# The README names the fast native build's playground; the test runs the one it was given with the same arguments.
"$playground" ${command#"$readme_playground"}
[ -s "$output" ] || { echo "the quick start wrote no $output"; exit 1; }
git check-ignore -q "$output" || { echo "$output is not ignored by git"; exit 1; }
rm -f "$output"
echo "the quick start writes $output, which git ignores"
