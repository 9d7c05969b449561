#!/usr/bin/env bash
# render-gifs.sh [PLAYGROUND]: plays each demo level and assembles its frames into docs/<level>.gif with ImageMagick.
# PLAYGROUND defaults to the optimised native build's (preset native-fast), built first.
set -euo pipefail
cd "$(dirname "$0")/.."
playground=${1:-}
if [ -z "$playground" ]; then
  cmake --preset native-fast >/dev/null
  cmake --build --preset native-fast --target playground >/dev/null
  playground=build/native-fast/playground/playground
fi
frames=$(mktemp -d)
trap 'rm -rf "$frames"' EXIT
mkdir -p docs
for level in playground/levels/*.json; do
  name=$(basename "$level" .json)
  rm -f "$frames"/*.png
  # Every sixth frame, about 17 pictures a second: small enough to commit and to assemble in memory.
  "$playground" "$level" --png "$frames" --scale 2 --every 6 >/dev/null
  # The frames' own colours, every one of them (a few dozen), so that no object is drawn in another's colour or the
  # wall's, as a reduced palette would.
  for frame in "$frames"/frame_*.png; do convert "$frame" -unique-colors "${frame%.png}.colours.png"; done
  convert "$frames"/*.colours.png +append -unique-colors "$frames/palette.png"
  rm -f "$frames"/*.colours.png
  convert -delay 6 -loop 0 "$frames"/frame_*.png +dither -remap "$frames/palette.png" -layers Optimize "docs/$name.gif"
  echo "docs/$name.gif: $(du -k "docs/$name.gif" | cut -f1) KiB"
done
