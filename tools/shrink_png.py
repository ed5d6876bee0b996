#!/usr/bin/env python3
"""Halves a PNG (8-bit RGB or RGBA, as the game's screenshots are) by averaging
each 2x2 block, and writes it as RGB: the gallery's pictures stay sharp enough
for a README and small enough for the repository. Usage: shrink_png.py IN OUT"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"shrink_png: {path} is not a PNG")
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                sys.exit(f"shrink_png: {path} is not 8-bit RGB or RGBA")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + left) & 0xFF
            elif kind == 2:
                row[i] = (row[i] + up) & 0xFF
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append(row)
        previous = row
    return width, height, channels, rows


def write_rgb_png(path, width, height, rows):
    raw = b"".join(b"\x02" + bytes(r) for r in _up_filtered(rows))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                  + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def _up_filtered(rows):
    previous = bytearray(len(rows[0]))
    for row in rows:
        yield bytearray((a - b) & 0xFF for a, b in zip(row, previous))
        previous = row


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    width, height, channels, rows = read_png(sys.argv[1])
    half_w, half_h = width // 2, height // 2
    halved = []
    for y in range(half_h):
        top, bottom = rows[2 * y], rows[2 * y + 1]
        row = bytearray(half_w * 3)
        for x in range(half_w):
            a, b = 2 * x * channels, (2 * x + 1) * channels
            for c in range(3):
                row[x * 3 + c] = (top[a + c] + top[b + c] + bottom[a + c] + bottom[b + c] + 2) // 4
        halved.append(row)
    write_rgb_png(sys.argv[2], half_w, half_h, halved)


if __name__ == "__main__":
    main()
