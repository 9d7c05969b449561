#!/usr/bin/env python3
"""render-tuning-picture.py PLAYGROUND LEVEL OBJECT OUT.png [FRAMES]: searches settings of the object that meet its goals
with the playground, plays the level with its own settings and with each proposal, and draws the scenery, the goal
regions (reach green, avoid red, stay-in blue) and the hot spot's trails: its own in grey, the proposals' in
colour, at 2 picture pixels a level pixel, up to frame FRAMES (default: the level's last)."""
import json, os, subprocess, sys, tempfile, zlib, struct

SCALE = 2
TRAILS = [(230, 120, 0), (200, 0, 160), (0, 150, 200), (120, 170, 0), (140, 80, 255)]
REGIONS = {"reach": (0, 170, 60), "avoid": (220, 30, 30), "stayIn": (40, 90, 230)}


def play(playground, level, work, name):
    path = os.path.join(work, name + ".json")
    json.dump(level, open(path, "w"))
    subprocess.run([playground, path, "--data", path + ".data"], check=True, capture_output=True)
    return json.load(open(path + ".data"))


def png(path, width, height, pixels):
    rows = b"".join(b"\0" + bytes(c for p in pixels[y * width:(y + 1) * width] for c in p) for y in range(height))
    chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                  chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def main():
    playground, level_path, obj, out = sys.argv[1:5]
    last = int(sys.argv[5]) if len(sys.argv) > 5 else None
    level = json.load(open(level_path))
    work = tempfile.mkdtemp()
    report_path = os.path.join(work, "report.json")
    subprocess.run([playground, level_path, "--tune", obj, "--out", report_path], check=True)
    report = json.load(open(report_path))
    index = report["object"]
    own = play(playground, level, work, "own")
    width, height = own["width"] * SCALE, own["height"] * SCALE
    pixels = [(250, 250, 250)] * (width * height)

    def put(x, y, colour):
        for dy in range(SCALE):
            for dx in range(SCALE):
                px, py = x * SCALE + dx, y * SCALE + dy
                if 0 <= px < width and 0 <= py < height:
                    pixels[py * width + px] = colour

    for y, runs in enumerate(own["scenery"]):
        x, solid = 0, False
        for length in runs:
            if solid:
                for i in range(length): put(x + i, y, (70, 70, 80))
            x, solid = x + length, not solid
    for goal in level["objects"][index]["goals"]:
        kind = next(k for k in REGIONS if k in goal)
        r = goal[kind]
        for x in range(r["x"], r["x"] + r["width"]):
            put(x, r["y"], REGIONS[kind]); put(x, r["y"] + r["height"] - 1, REGIONS[kind])
        for y in range(r["y"], r["y"] + r["height"]):
            put(r["x"], y, REGIONS[kind]); put(r["x"] + r["width"] - 1, y, REGIONS[kind])
    trails = [((160, 160, 160), own)]
    for number, proposal in enumerate(report["proposals"]):
        level["objects"][index]["params"] = proposal["params"]
        trails.append((TRAILS[number % len(TRAILS)], play(playground, level, work, "proposal%d" % number)))
    for colour, data in trails:
        for frame in data["frames"][:None if last is None else last + 1]:
            put(frame[index]["x"], frame[index]["y"], colour)
    png(out, width, height, pixels)
    for number, proposal in enumerate(report["proposals"]):
        print("%s: %s" % (TRAILS[number % len(TRAILS)], json.dumps(proposal["changed"])))


main()
