#!/usr/bin/env python3
"""Turns an XPM picture into a PNG (8-bit RGB, no transparency) for the
desktop's icon theme; the same reader as the Windows icon, so both show
the same pixels.

    xpm_to_png.py [--size N] zintaro.xpm zintaro.png

--size N draws the picture N pixels square by nearest neighbour: every pixel
takes the colour of the picture's pixel under its centre, with no blending,
so that the pixel art stays crisp at any size (a picture 32 pixels square
gives blocks of 2 x 2 at 64, and one pixel of every 2 x 2 block at 16).
"""
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xpm_to_ico import PictureError, read_xpm  # noqa: E402


def png_bytes(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b"".join(b"\0" + bytes(c for rgb in row for c in rgb) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def scaled(width, height, rows, size):
    """The picture size x size pixels by nearest neighbour: target pixel x
    has its centre at (x + 1/2) * width / size in the picture."""
    return size, size, [[rows[(2 * y + 1) * height // (2 * size)][(2 * x + 1) * width // (2 * size)]
                         for x in range(size)] for y in range(size)]


def main(argv):
    args = argv[1:]
    size = None
    if len(args) == 4 and args[0] == "--size" and args[1].isdigit() and 0 < int(args[1]) <= 1024:
        size = int(args[1])
        args = args[2:]
    if len(args) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    try:
        picture = read_xpm(args[0])
        if size is not None:
            picture = scaled(*picture, size)
        data = png_bytes(*picture)
    except (OSError, ValueError, PictureError) as e:
        print(f"xpm_to_png: {e}", file=sys.stderr)
        return 1
    with open(args[1], "wb") as f:
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
