#!/usr/bin/env python3
"""Turns an icon drawn as text (27 x 31 characters, '.' transparent, 0-f the 16 standard colours) into a 16-colour
.ico file, and optionally into the same bytes as a C initialiser list for the native build."""
import struct
import sys

WIDTH, HEIGHT = 27, 31
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255),
    (255, 255, 255),
]


def read_pixels(path):
    rows = [line.rstrip('\n') for line in open(path, encoding='ascii') if not line.startswith('#')]
    rows = [row for row in rows if row]
    if len(rows) != HEIGHT or any(len(row) != WIDTH for row in rows):
        sys.exit(f'{path}: the picture must be {HEIGHT} rows of {WIDTH} characters')
    pixels = []
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch != '.' and ch not in '0123456789abcdef':
                sys.exit(f'{path}:{y + 1}:{x + 1}: {ch!r} is neither "." nor a colour 0-f')
        pixels.append([None if ch == '.' else int(ch, 16) for ch in row])
    return pixels


def padded(row_bytes):
    return row_bytes + bytes(-len(row_bytes) % 4)


def ico_bytes(pixels):
    colour_rows, mask_rows = [], []
    for row in reversed(pixels):  # bitmaps are stored bottom-up
        indices = [p or 0 for p in row] + [0]
        colour_rows.append(padded(bytes(indices[i] << 4 | indices[i + 1] for i in range(0, WIDTH, 2))))
        bits = ''.join('1' if p is None else '0' for p in row).ljust(32, '0')
        mask_rows.append(padded(int(bits, 2).to_bytes(4, 'big')))
    image = b''.join(colour_rows) + b''.join(mask_rows)
    header = struct.pack('<IiiHHIIiiII', 40, WIDTH, HEIGHT * 2, 1, 4, 0, len(image), 0, 0, 16, 0)
    palette = b''.join(bytes((b, g, r, 0)) for r, g, b in PALETTE)
    body = header + palette + image
    directory = struct.pack('<HHH', 0, 1, 1) + struct.pack('<BBBBHHII', WIDTH, HEIGHT, 16, 0, 1, 4, len(body), 22)
    return directory + body


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit('usage: icon-from-text.py PICTURE.txt OUT.ico [OUT.inc]')
    data = ico_bytes(read_pixels(sys.argv[1]))
    with open(sys.argv[2], 'wb') as out:
        out.write(data)
    if len(sys.argv) == 4:
        with open(sys.argv[3], 'w', encoding='ascii') as out:
            out.write(',\n'.join(', '.join(str(b) for b in data[i:i + 24]) for i in range(0, len(data), 24)) + '\n')


main()
