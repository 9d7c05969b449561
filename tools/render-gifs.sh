#!/usr/bin/env bash
# render-gifs.sh [PLAYGROUND]: plays each demo level and assembles its frames into docs/<level>.gif with ImageMagick.
# PLAYGROUND defaults to the native build's.
set -euo pipefail
cd "$(dirname "$0")/.."
playground=${1:-build/native/playground/playground}
frames=$(mktemp -d)
trap 'rm -rf "$frames"' EXIT
mkdir -p docs
for level in playground/levels/*.json; do
  name=$(basename "$level" .json)
  rm -f "$frames"/*.png
  # Every sixth frame, about 17 pictures a second, 16 colours: small enough to commit and to assemble in memory.
  "$playground" "$level" --png "$frames" --scale 2 --every 6 >/dev/null
  convert -delay 6 -loop 0 "$frames"/frame_*.png -colors 16 -layers Optimize "docs/$name.gif"
  echo "docs/$name.gif: $(du -k "docs/$name.gif" | cut -f1) KiB"
done
