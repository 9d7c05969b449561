#!/usr/bin/env bash
# check_release.sh ZIP VERSION WORK_DIR "MOVEMENT...": the release zip as a game maker gets it. Unpacked into an
# empty folder it holds the plug-ins of the build's list of movements and no other, playground.exe, the live page,
# demo levels of those movements with their pictures, the guide and the sums of all of them; each .mvx's version
# block and the guide carry VERSION, and the guide lists each movement with its file and has its page; and playground.exe, run from there
# under Wine, plays a demo level with the plug-ins beside it.
set -euo pipefail
zip=$1 version=$2 work=$3 movements=$4
rm -rf "$work" && mkdir -p "$work" && cd "$work"
cmake -E tar xf "$zip"
top=movement-plugins-$version
[ "$(ls)" = "$top" ] || { echo "the zip should hold one folder, $top; it holds: $(ls)"; exit 1; }
cd "$top"
status=0
fail() { echo "FAIL: $*"; status=1; }

for file in playground.exe playground.html guide.html SHA256SUMS.txt; do
  [ -s "$file" ] || fail "$file is missing"
done
for plugin in $movements; do
  [ -s "$plugin.mvx" ] || fail "$plugin.mvx is missing"
done
[ "$(ls ./*.mvx | sed 's|^\./||; s|\.mvx$||' | sort)" = "$(tr ' ' '\n' <<<"$movements" | sort)" ] ||
  fail "the zip holds other plug-ins than $movements: $(ls ./*.mvx | tr '\n' ' ')"
# Each demo level plays only the zip's movements, and its picture is there.
python3 - "$movements" levels/*.json <<'PY' || fail "the demo levels do not fit the plug-ins"
import json, os, sys
movements = sys.argv[1].split()
if len(sys.argv) < 3:
    sys.exit("no demo level")
for path in sys.argv[2:]:
    level = json.load(open(path))
    strangers = {o["plugin"] for o in level["objects"]} - set(movements)
    if strangers:
        sys.exit(f"{path} uses {', '.join(sorted(strangers))}, which the zip does not hold")
    picture = level["scenery"].get("picture")
    if picture and not os.path.isfile(os.path.join("levels", picture)):
        sys.exit(f"{path}: its picture {picture} is missing")
PY

# Every file is summed, and every sum is right.
listed=$(cut -d' ' -f3- SHA256SUMS.txt | sort)
present=$(find . -type f ! -name SHA256SUMS.txt | sed 's|^\./||' | sort)
[ "$listed" = "$present" ] || fail "SHA256SUMS.txt lists other files than the zip holds: $(diff <(echo "$listed") <(echo "$present") | tr '\n' ' ')"
sha256sum --quiet -c SHA256SUMS.txt || fail "a sum does not match"

# The version block of each plug-in: the fixed file version and the FileVersion and ProductVersion strings.
for plugin in $movements; do
  found=$(python3 - "$plugin.mvx" <<'PY'
import re, struct, sys
data = open(sys.argv[1], "rb").read()
at = data.find(struct.pack("<I", 0xFEEF04BD))
if at < 0:
    sys.exit("no version block")
ms, ls = struct.unpack_from("<II", data, at + 8)
fixed = f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}"
def text(key):
    name = (key + "\0").encode("utf-16-le")
    start = data.find(name, at)
    if start < 0:
        return "none"
    start += len(name)
    start += (4 - start % 4) % 4
    end = start
    while data[end:end + 2] != b"\0\0":
        end += 2
    return data[start:end].decode("utf-16-le")
print(fixed, text("FileVersion"), text("ProductVersion"))
PY
)
  expected="$version $version $version"
  # A version of three numbers is four in the block, the last 0.
  [[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] && expected="$version.0 $version $version"
  [ "$found" = "$expected" ] || fail "$plugin.mvx: version block says \"$found\", expected \"$expected\""
done
grep -q "Movement plug-ins $version" guide.html || fail "guide.html does not name version $version"
for plugin in $movements; do
  grep -q "<h2>The $plugin</h2>" guide.html || fail "guide.html lacks the $plugin's page"
done
# Its list of movements is the zip's: each with its file, and no other.
listed=$(grep -o '<li><strong>[A-Za-z0-9]*</strong> (<code>[A-Za-z0-9]*\.mvx</code>)' guide.html | sed 's|<li><strong>||; s|</strong>.*||' | sort | tr '\n' ' ')
[ "$listed" = "$(tr ' ' '\n' <<<"$movements" | sort | tr '\n' ' ')" ] ||
  fail "guide.html lists the movements $listed, the zip holds $movements"

# The first demo level, played from the unpacked folder with nothing but what the zip holds.
mkdir ../out
level=$(ls levels/*.json | head -1)
expected=$(python3 -c 'import json, sys; l = json.load(open(sys.argv[1])); print(len(l["objects"]) * (l["frames"] + 1))' "$level")
if wine playground.exe "$level" --data ../out/frames.json --replay ../out/page.html >../out/log 2>&1; then
  frames=$(grep -c '"dir"' ../out/frames.json)
  [ "$frames" -eq "$expected" ] || fail "playground.exe wrote $frames object frames of $level, expected $expected"
  grep -q 'id="embedded-level">"' ../out/page.html || fail "playground.exe wrote no live page with the level in it"
else
  fail "playground.exe failed: $(cat ../out/log)"
fi
wineserver -w

[ $status = 0 ] && echo "$(basename "$zip"): $(find . -type f | wc -l) files, sums and version blocks right, playground.exe plays a demo level"
exit $status
