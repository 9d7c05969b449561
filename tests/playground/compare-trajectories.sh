#!/usr/bin/env bash
# compare-trajectories.sh PLAYGROUND.exe NATIVE_BUILD OUT_DIR LEVEL...: each level played by the Windows playground
# under Wine, with the .mvx files beside it, gives the same frames, byte for byte, as the native playground with
# the native plug-ins.
set -euo pipefail
windows_playground=$1 native_build=$2 out=$3
shift 3
native_playground=$native_build/playground/playground
[ -x "$native_playground" ] || { echo "no native playground at $native_playground: build the native build first"; exit 1; }
mkdir -p "$out"
status=0
for level in "$@"; do
  name=$(basename "$level" .json)
  "$native_playground" "$level" --plugins "$native_build/plugins" --data "$out/$name.native.json" >/dev/null
  wine "$windows_playground" "$level" --data "$out/$name.wine.json" >/dev/null
  if cmp -s "$out/$name.native.json" "$out/$name.wine.json"; then
    echo "$name: the same $(grep -c '"dir"' "$out/$name.native.json") object frames natively and under Wine"
  else
    echo "$name: the trajectories differ"
    diff "$out/$name.native.json" "$out/$name.wine.json" | head -20
    status=1
  fi
done
exit $status
