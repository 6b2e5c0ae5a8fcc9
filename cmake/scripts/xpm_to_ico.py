#!/usr/bin/env python3
"""Turns the program's XPM picture into a Windows icon: one 32 x 32 image,
4 bits per pixel on the standard 16-colour palette, with a transparency mask
that marks no pixel (the icon is fully opaque).

    xpm_to_ico.py zintaro.xpm zintaro.ico

Every colour of the picture must be one of the 16 palette colours: a colour
outside it, a transparent pixel or a picture of another size is refused with
a message, so a wrong picture cannot turn silently into a wrong icon.
"""
import re
import struct
import sys

# The standard 16-colour palette in the order of its indices.
PALETTE = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]

ICON_SIZE = 32


class PictureError(Exception):
    pass


def _parse_colour(colour_text, where):
    """'#RGB', '#RRGGBB' or '#RRRRGGGGBBBB' -> (r, g, b) in 0..255."""
    if colour_text.lower() == "none":
        raise PictureError(f"{where}: transparent colour; the icon must be opaque")
    m = re.fullmatch(r"#([0-9A-Fa-f]+)", colour_text)
    if not m or len(m.group(1)) % 3:
        raise PictureError(f"{where}: colour '{colour_text}' is not a #RRGGBB value")
    digits = m.group(1)
    n = len(digits) // 3
    channels = [int(digits[i * n:(i + 1) * n], 16) for i in range(3)]
    top = (1 << (4 * n)) - 1
    return tuple((c * 255 + top // 2) // top for c in channels)


def read_xpm(path):
    """Returns (width, height, rows of (r, g, b) tuples)."""
    with open(path, encoding="ascii") as f:
        text = f.read()
    strings = re.findall(r'"((?:[^"\\]|\\.)*)"', re.sub(r"/\*.*?\*/", "", text, flags=re.S))
    if not strings:
        raise PictureError(f"{path}: no XPM strings")
    header = strings[0].split()
    if len(header) < 4:
        raise PictureError(f"{path}: bad XPM header '{strings[0]}'")
    width, height, ncolours, cpp = (int(v) for v in header[:4])
    if len(strings) < 1 + ncolours + height:
        raise PictureError(f"{path}: {len(strings)} strings, expected {1 + ncolours + height}")
    colours = {}
    for line in strings[1:1 + ncolours]:
        key, rest = line[:cpp], line[cpp:].split()
        try:
            colour_text = rest[rest.index("c") + 1]
        except (ValueError, IndexError):
            raise PictureError(f"{path}: colour line '{line}' has no 'c' entry") from None
        colours[key] = _parse_colour(colour_text, f"{path}: colour '{key}'")
    rows = []
    for y, line in enumerate(strings[1 + ncolours:1 + ncolours + height]):
        if len(line) != width * cpp:
            raise PictureError(f"{path}: row {y} has {len(line) // cpp} pixels, expected {width}")
        row = []
        for x in range(width):
            key = line[x * cpp:(x + 1) * cpp]
            if key not in colours:
                raise PictureError(f"{path}: row {y} column {x}: unknown colour '{key}'")
            row.append(colours[key])
        rows.append(row)
    return width, height, rows


def ico_bytes(width, height, rows):
    if (width, height) != (ICON_SIZE, ICON_SIZE):
        raise PictureError(f"the icon must be {ICON_SIZE} x {ICON_SIZE}, not {width} x {height}")
    index = {rgb: i for i, rgb in enumerate(PALETTE)}
    pixels = []
    for y, row in enumerate(rows):
        for x, rgb in enumerate(row):
            if rgb not in index:
                raise PictureError(
                    "row %d column %d: #%02X%02X%02X is not in the 16-colour palette" % ((y, x) + rgb))
        pixels.append([index[rgb] for rgb in row])

    # Device-independent bitmaps run bottom-up; each row is padded to 4 bytes.
    colour_rows = b"".join(
        bytes((row[x] << 4) | row[x + 1] for x in range(0, width, 2)) for row in reversed(pixels))
    mask_stride = ((width + 31) // 32) * 4
    mask = bytes(mask_stride * height)  # every bit clear: every pixel opaque
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE)
    # The header's height counts the colour image and the mask together.
    info = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 4, 0,
                       len(colour_rows) + len(mask), 0, 0, 16, 0)
    image = info + palette + colour_rows + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width, height, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    try:
        data = ico_bytes(*read_xpm(argv[1]))
    except (OSError, ValueError, PictureError) as e:
        print(f"xpm_to_ico: {e}", file=sys.stderr)
        return 1
    with open(argv[2], "wb") as f:
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
