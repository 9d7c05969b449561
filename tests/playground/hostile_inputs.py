#!/usr/bin/env python3
"""hostile_inputs.py DIR: writes into DIR the levels and pictures that strangers may hand the playground, each
named after what it tries: wrapped chunk lengths, decompression bombs, deep nesting, long lists, numbers beyond a
double, NULs, UTF-16. hostile_inputs_test.sh plays each; the level fuzzer takes them as seeds
(hostile_inputs.py --seeds DIR writes them as its inputs: the level naming picture.png, a line "--picture--",
the picture)."""

import json
import os
import re
import struct
import sys
import zlib

SEPARATOR = b"\n--picture--\n"


def chunk(kind, data, length=None):
    body = kind + data
    size = len(data) if length is None else length
    return struct.pack(">I", size) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(width, height, colour_type, depth, data, extra=b"", interlace=0):
    header = struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, interlace)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + extra + chunk(b"IDAT", data) + chunk(b"IEND", b"")


def zero_rows_stream(raw_bytes, block=1 << 24):
    """A zlib stream of raw_bytes zeros, made by repeating one fully flushed block: cheap to make at any size. The
    compressor sees fewer zeros than the stream holds, so its Adler-32 is replaced by that of raw_bytes zeros: the
    first sum stays 1 and the second is their count."""
    squeezer = zlib.compressobj(9)
    count = raw_bytes // block
    stream = b""
    if count > 0:
        stream += squeezer.compress(b"\0" * block) + squeezer.flush(zlib.Z_FULL_FLUSH)
    if count > 1:
        stream += (squeezer.compress(b"\0" * block) + squeezer.flush(zlib.Z_FULL_FLUSH)) * (count - 1)
    stream += squeezer.compress(b"\0" * (raw_bytes - count * block)) + squeezer.flush()
    return stream[:-4] + struct.pack(">I", (raw_bytes % 65521) << 16 | 1)


def level(scenery, objects=None, **extra):
    objects = objects if objects is not None else [
        {"plugin": "Wanderer", "x": 1, "y": 1, "box": {"width": 1, "height": 1}}]
    return json.dumps(dict({"frames": 3, "scenery": scenery, "objects": objects}, **extra)).encode()


def object_with(**members):
    return dict({"plugin": "Wanderer", "x": 1, "y": 1, "box": {"width": 1, "height": 1}}, **members)


def picture_level(name):
    return level({"picture": name})


def pictures():
    signature_and_header = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 4, 4, 8, 6, 0, 0, 0))
    transparent_row = b"\0" + b"\0" * 16
    rows = zlib.compress(transparent_row * 2 + (b"\0" + b"\xff" * 16) * 2)
    return {
        # 45 bytes: a chunk whose length, 0x7ffffff0, would wrap a reader's pointer round.
        "chunk_length_wraps.png": signature_and_header + struct.pack(">I", 0x7FFFFFF0) + b"IDAT" + b"\0" * 4,
        # 70 bytes: image data whose length would wrap a bound check into a copy of hundreds of megabytes.
        "data_length_wraps.png": signature_and_header + struct.pack(">I", 0xD0000000) + b"IDAT" + (rows + b"\0" * 29)[:29],
        # 300 million pixels in a few hundred kilobytes, and 2.6 megabytes of a thousand times as many bytes.
        "bomb_300_million_pixels.png": png(10000, 10000, 2, 8, zero_rows_stream(300_010_000)),
        "bomb_900_million_pixels.png": png(30000, 30000, 6, 8, zero_rows_stream(3_600_030_000, 1 << 26)),
        # The largest picture allowed, all transparent: 64 MB of pixels from 65 kB.
        "largest_transparent.png": png(4096, 4096, 6, 8, zero_rows_stream(4096 * (1 + 4096 * 4))),
        # A header within the limits and data that inflates ten times further than it implies.
        "more_data_than_header.png": png(4096, 4096, 6, 8, zero_rows_stream(10 * 4096 * (1 + 4096 * 4))),
        # 16-bit RGBA at the largest size: twice the pixel data allowed.
        "sixteen_bit_too_much.png": png(4096, 4096, 6, 16, zero_rows_stream(4096 * 8)),
        "small_walls.png": png(4, 4, 6, 8, rows),
    }


def levels():
    nested_10000 = "[" * 10000 + "]" * 10000
    nested_60000 = "[" * 60000 + "]" * 60000
    deep = lambda nest: (
        '{"frames": 1, "scenery": {"art": ["."]}, "objects": [{"plugin": "Wanderer", "x": 0, "y": 0, '
        '"box": {"width": 1, "height": 1}, "params": {"moveSpeed": ' + nest + '}}]}').encode()
    empty_objects = lambda size: ('{"frames": 1, "scenery": {"art": ["."]}, "objects": [' +
                                  ",".join(["{}"] * (size // 3)) + "]}").encode()
    valid = level({"art": ["....", "####"], "cell": 2})
    return {
        "deep_params_10000.json": deep(nested_10000),
        "deep_params_60000.json": deep(nested_60000),
        "empty_objects_150k.json": empty_objects(150_000),
        "empty_objects_600k.json": empty_objects(600_000),
        "empty_objects_1200k.json": empty_objects(1_200_000),
        "number_1e400.json": valid.replace(b'"x": 1', b'"x": 1e400'),
        "nul_in_plugin.json": level({"art": ["."]}, [object_with(plugin="Vaulter\u0000x")]),
        "utf16.json": b"\xff\xfe" + valid.decode().encode("utf-16-le"),
        "valid.json": valid,
        "folder_picture.json": picture_level("a_folder"),
        "device_picture.json": picture_level("zero.png"),
    } | {name.replace(".png", ".json"): picture_level(name) for name in pictures()}


def main():
    seeds = sys.argv[1] == "--seeds"
    folder = sys.argv[2] if seeds else sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    if seeds:
        images = pictures()
        for name, text in levels().items():
            stem = name[:-5]
            picture = images.get(stem + ".png", images["small_walls.png"])
            text = re.sub(rb'"picture": "[^"]*"', b'"picture": "picture.png"', text)
            with open(os.path.join(folder, stem), "wb") as out:
                out.write(text + SEPARATOR + picture)
        return
    for name, data in (pictures() | levels()).items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
