#!/usr/bin/env bash
# hostile_inputs_test.sh WORK_DIR LIMIT_MB PLAYGROUND [ARG...]: every hostile input of hostile_inputs.py, and the
# files that are no level files (a device, a FIFO, a folder, one over the size limit), played as the playground
# would be: each gets the loader's own message and exit 1, or plays to the end, within LIMIT_MB of resident memory.
# Outputs that would replace an input are refused before anything is written. Prints each case's time and peak
# memory; no case is held to a time, but one that never ends (stuck reading a FIFO, say) fails after ten minutes.
# The playground is run as given, e.g. "wine playground.exe". MVX_MOVEMENTS holds the build's list of movements.
set -uo pipefail
work=$1 limit_mb=$2
shift 2
playground=("$@")
here=$(cd "$(dirname "$0")" && pwd)
# The levels that load hold a Wanderer.
source "$here/uses_movements.sh"
uses_movements Wanderer
source "$here/command_checks.sh"
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
python3 "$here/hostile_inputs.py" . || exit 1
mkdir a_folder
ln -s /dev/zero zero.png
mkfifo fifo.json
head -c $((32 * 1024 * 1024 + 1)) /dev/zero | tr '\0' ' ' >over_the_limit.json
printf '<html><script type="application/json" id="embedded-level">null</script></html>\n' >page.html
cp valid.json level.json
ln -s level.json link_to_level.json
ln level.json hard_link_to_level.json

# play NAME STATUS TEXT ARG...: the run exits with STATUS, prints TEXT, and stays within the memory limit.
play() {
  local name=$1 status=$2 text=$3
  shift 3
  local output actual figures
  output=$(/usr/bin/time -f "%e %M" -o figures timeout 600 "${playground[@]}" "$@" 2>&1 | tr -d '\r')
  actual=${PIPESTATUS[0]}
  read -r seconds peak_kb < <(tail -1 figures)
  figures="$seconds s, $((peak_kb / 1024)) MB"
  if [ "$actual" != "$status" ] || [[ "$output" != *"$text"* ]] || [ $((peak_kb / 1024)) -ge "$limit_mb" ]; then
    fail "$name ($figures): exit $actual (expected $status), printed:"
    echo "$output" | head -5
    echo "expected to see: $text"
  else
    echo "ok   $name ($figures)"
  fi
}

# unchanged NAME FILE SUM: the file still holds what it held.
unchanged() {
  if [ "$(md5sum <"$2")" = "$3" ]; then echo "ok   $1"; else fail "$1: $2 changed"; fi
}

play "45-byte PNG, chunk length 0x7ffffff0" 1 'scenery.picture: chunk_length_wraps.png is damaged: the chunk "IDAT" at byte 33 declares 2147483632 bytes, more than the file holds after it' chunk_length_wraps.json --data out.json
play "70-byte PNG, data length past the file" 1 'data_length_wraps.png is damaged: the chunk "IDAT" at byte 33 declares 3489660928 bytes' data_length_wraps.json --data out.json
play "params nested 10,000 deep" 1 '[0][0][0][0]: lists and objects are nested more than 32 deep' deep_params_10000.json --data out.json
play "params nested 60,000 deep" 1 '[0][0][0][0]: lists and objects are nested more than 32 deep' deep_params_60000.json --data out.json
play "150 kB of {}" 1 "objects: at most 64 objects" empty_objects_150k.json --data out.json
play "600 kB of {}" 1 "objects[199994]: the level holds more than 200000 values" empty_objects_600k.json --data out.json
play "1.2 MB of {}" 1 "objects[199994]: the level holds more than 200000 values" empty_objects_1200k.json --data out.json
play "300 kB PNG of 300 million pixels" 1 "scenery.picture: the scenery is 10000 x 10000 pixels; each side must be 1 to 4096" bomb_300_million_pixels.json --data out.json
play "3.5 MB PNG of 900 million pixels" 1 "scenery.picture: the scenery is 30000 x 30000 pixels; each side must be 1 to 4096" bomb_900_million_pixels.json --data out.json
play "PNG whose data inflates past its header" 1 "its image data does not inflate to the 67112960 bytes its header implies" more_data_than_header.json --data out.json
play "16-bit RGBA PNG of the largest size" 1 "unpacks to 134221824 bytes of pixel data; a picture may hold at most 67112960" sixteen_bit_too_much.json --data out.json
play "largest picture, 64 MB of transparent pixels" 0 "wrote out.html" largest_transparent.json --data out.json --replay out.html --page page.html
play "/dev/zero as the level" 1 "/dev/zero: is a device, not a level file" /dev/zero --replay out.html --page page.html
play "/dev/zero as the picture, through a link" 1 "scenery.picture: zero.png is a device, not a picture" device_picture.json --data out.json
play "a FIFO as the level" 1 "fifo.json: is a pipe (FIFO), not a level file" fifo.json --replay out.html --page page.html
play "a folder as the picture" 1 "scenery.picture: a_folder is a folder, not a picture" folder_picture.json --data out.json
play "a level over the size limit" 1 "over_the_limit.json: is 33554433 bytes; a level file is at most 33554432 bytes" over_the_limit.json --data out.json
play "1e400" 1 "objects[0].x: the number 1e400 is beyond the range of a number" number_1e400.json --data out.json
play "a NUL in a plug-in name" 1 'objects[0].plugin: a plug-in name: the name of its library file, without a path, extension or control characters, found the text "Vaulter\u0000x"' nul_in_plugin.json --data out.json
play "a UTF-16 level" 1 "utf16.json: the file is UTF-16 (little-endian) text; a level file is UTF-8" utf16.json --data out.json

sum=$(md5sum <level.json)
page_sum=$(md5sum <page.html)
play "--data LEVEL" 1 "--data: level.json is the same file as the level level.json, which an output never replaces" level.json --data level.json
play "--replay LEVEL through ./" 1 "--replay: ./level.json is the same file as the level level.json" level.json --replay ./level.json --page page.html
play "--data through a symbolic link to the level" 1 "--data: link_to_level.json is the same file as the level" level.json --data link_to_level.json
play "--data through a hard link to the level" 1 "--data: hard_link_to_level.json is the same file as the level" level.json --data hard_link_to_level.json
play "--data X --replay X" 1 "--replay: x.out is the same file as the --data output x.out" level.json --data x.out --replay x.out --page page.html
play "--page P --replay P" 1 "--replay: page.html is the same file as the live page page.html" level.json --replay page.html --page page.html
play "--data onto the picture" 1 "--data: small_walls.png is the same file as its picture" small_walls.json --data small_walls.png
mkdir -p frames && ln -f level.json frames/frame_00000.png
play "--png onto a frame file linked to the level" 1 "--png: frames/frame_00000.png is the same file as the level" level.json --png frames
unchanged "the level is as it was" level.json "$sum"
unchanged "the page is as it was" page.html "$page_sum"
[ ! -e x.out ] && echo "ok   nothing left of refused outputs" || { fail "x.out was left"; }

finish
