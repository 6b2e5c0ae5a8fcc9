#!/usr/bin/env python3
"""Turns an X window dump (xwd -root, a 24-bit TrueColor screen in
ZPixmap, 24 or 32 bits a pixel) into a PNG, cropped when asked.

    xwd -root | xwd_to_png.py OUT.png [LEFT TOP WIDTH HEIGHT]
"""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "cmake", "scripts"))
from xpm_to_png import png_bytes  # noqa: E402


def main(argv):
    if len(argv) not in (2, 6):
        print(__doc__)
        return 2
    data = sys.stdin.buffer.read()
    fields = struct.unpack(">25I", data[:100])
    header_size, _, _, depth, width, height = fields[:6]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    red_mask, green_mask, blue_mask = fields[14], fields[15], fields[16]
    colours = fields[19]
    if depth != 24 or bits_per_pixel not in (24, 32):
        print(f"xwd_to_png: needs a 24-bit screen, not {depth}/{bits_per_pixel}")
        return 1
    pixels = data[header_size + 12 * colours:]
    size = bits_per_pixel // 8
    order = "little" if byte_order == 0 else "big"

    def channel(value, mask):
        shift = (mask & -mask).bit_length() - 1
        return (value & mask) >> shift

    left, top, w, h = (0, 0, width, height) if len(argv) == 2 else map(int, argv[2:])
    rows = []
    for y in range(top, top + h):
        row = []
        base = y * bytes_per_line
        for x in range(left, left + w):
            start = base + size * x
            value = int.from_bytes(pixels[start:start + size], order)
            row.append((channel(value, red_mask), channel(value, green_mask),
                        channel(value, blue_mask)))
        rows.append(row)
    with open(argv[1], "wb") as out:
        out.write(png_bytes(w, h, rows))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
