#!/usr/bin/env python3
"""Turns an XPM picture into a PNG (8-bit RGB, no transparency) for the
desktop's icon theme; the same reader as the Windows icon, so both show
the same pixels.

    xpm_to_png.py zintaro.xpm zintaro.png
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


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    try:
        data = png_bytes(*read_xpm(argv[1]))
    except (OSError, ValueError, PictureError) as e:
        print(f"xpm_to_png: {e}", file=sys.stderr)
        return 1
    with open(argv[2], "wb") as f:
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
