#!/usr/bin/env python3
"""Writes the page's home-screen icons (a parcel on the sky colour) as PNGs: make_icons.py OUT_DIR."""
import os
import struct
import sys
import zlib

SKY = (124, 196, 232)
BOX = (214, 150, 84)
TAPE = (244, 214, 140)
EDGE = (150, 96, 52)


def pixel(x, y, size):
    u, v = x / size, y / size
    if 0.24 <= u <= 0.76 and 0.28 <= v <= 0.76:
        if abs(u - 0.5) < 0.05 or abs(v - 0.42) < 0.035:
            return TAPE
        if min(u - 0.24, 0.76 - u, v - 0.28, 0.76 - v) < 0.02:
            return EDGE
        return BOX
    return SKY


def png(size):
    rows = b"".join(b"\0" + bytes(c for x in range(size) for c in pixel(x, y, size)) for y in range(size))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for size in (192, 512):
        with open(os.path.join(out, f"icon-{size}.png"), "wb") as f:
            f.write(png(size))


if __name__ == "__main__":
    main()
