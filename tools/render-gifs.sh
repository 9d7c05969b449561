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
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p docs

# One level's frames into docs/<level>.gif, in a folder of its own.
render() {
  local level=$1 name frames
  name=$(basename "$level" .json)
  frames=$work/$name
  mkdir "$frames"
  # Every sixth frame, about 17 pictures a second: small enough to commit and to assemble in memory.
  "$playground" "$level" --png "$frames" --scale 2 --every 6 >/dev/null
  # The frames' own colours, every one of them (a few dozen), so that no object is drawn in another's colour or the
  # wall's, as a reduced palette would.
  for frame in "$frames"/frame_*.png; do convert "$frame" -unique-colors "${frame%.png}.colours.png"; done
  convert "$frames"/*.colours.png +append -unique-colors "$frames/palette.png"
  rm -f "$frames"/*.colours.png
  convert -delay 6 -loop 0 "$frames"/frame_*.png +dither -remap "$frames/palette.png" -layers Optimize "docs/$name.gif"
  echo "docs/$name.gif: $(du -k "docs/$name.gif" | cut -f1) KiB"
}

# The levels side by side: assembling a GIF takes one core a minute or more.
jobs=()
for level in playground/levels/*.json; do
  render "$level" &
  jobs+=($!)
done
status=0
for job in "${jobs[@]}"; do wait "$job" || status=1; done
exit $status
