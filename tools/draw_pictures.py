#!/usr/bin/env python3
"""Writes the button strips and the program icon in resources/pictures/ as XPM.

Each button picture is drawn here as pixel art on an 18 x 18 grid. A drawing
is either in final colours (one letter per palette colour) or a silhouette
('#') that gets its colours from a shading rule, so that one light source
(top left) holds for every picture. The second, disabled cell is derived from
the first: the figure's edges in grey with a white copy one pixel right and
down, the engraved look of a disabled button.

The committed XPM files are the pictures; this script is how they were made.
Run it from anywhere:  python3 tools/draw_pictures.py [--check]
--check fails when a committed file differs from what the script draws.
"""
import pathlib
import sys

# The standard 16-colour palette, one letter each. '.' is olive, the colour
# of every strip's bottom-left pixel and so the transparent one.
PALETTE = {
    'K': (0, 0, 0),        # black
    'M': (128, 0, 0),      # maroon
    'G': (0, 128, 0),      # green
    '.': (128, 128, 0),    # olive
    'N': (0, 0, 128),      # navy
    'P': (128, 0, 128),    # purple
    'T': (0, 128, 128),    # teal
    'S': (192, 192, 192),  # silver
    'D': (128, 128, 128),  # grey
    'R': (255, 0, 0),      # red
    'L': (0, 255, 0),      # lime
    'Y': (255, 255, 0),    # yellow
    'B': (0, 0, 255),      # blue
    'F': (255, 0, 255),    # fuchsia
    'C': (0, 255, 255),    # aqua
    'W': (255, 255, 255),  # white
}
CELL = 18
BACK = '.'


def grid(art, size=CELL):
    rows = [line for line in art.strip('\n').split('\n')]
    rows = [r.split('|')[1] if '|' in r else r for r in rows]
    assert len(rows) == size, f'{len(rows)} rows, want {size}'
    for r in rows:
        assert len(r) == size, f'row {r!r} is {len(r)} wide, want {size}'
    return [list(r) for r in rows]


def turned_pair(half):
    """The upper half as drawn, under it the same half turned half-way round."""
    rows = [r.split('|')[1] for r in half.strip('\n').split('\n')]
    assert len(rows) * 2 == CELL
    return '\n'.join(rows + [r[::-1] for r in reversed(rows)])


def inside(g, x, y):
    return 0 <= y < len(g) and 0 <= x < len(g[0])


def shade(art, main, light=None, dark=None, outline=None, corner=None, shadow=None):
    """Colours a silhouette.

    '#' pixels take `main`; those on the top or left edge `light`, those on
    the bottom or right edge `dark`. Around the silhouette, `outline` goes on
    pixels that touch it side by side and `corner` on those that only touch
    it diagonally; `shadow` instead of an outline puts a drop shadow one
    pixel right and down. Letters other than '#' and '.' are kept as drawn.
    """
    g = grid(art)
    n = len(g)

    def solid(x, y):
        return inside(g, x, y) and g[y][x] != BACK

    out = [[BACK] * n for _ in range(n)]
    for y in range(n):
        for x in range(n):
            c = g[y][x]
            if c == '#':
                c = main
                if dark and (not solid(x + 1, y) or not solid(x, y + 1)):
                    c = dark
                elif light and (not solid(x - 1, y) or not solid(x, y - 1)):
                    c = light
                out[y][x] = c
            elif c != BACK:
                out[y][x] = c
    for y in range(n):
        for x in range(n):
            if solid(x, y):
                continue
            if outline:
                if any(solid(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                    out[y][x] = outline
                elif corner and any(solid(x + dx, y + dy) for dx in (-1, 1) for dy in (-1, 1)):
                    out[y][x] = corner
            elif shadow and solid(x - 1, y - 1):
                out[y][x] = shadow
    return out


def disabled(cell, lines=''):
    """The engraved copy: grey edges of the figure, white one pixel right and down.

    Pixels in a colour of `lines` count as edges wherever they are, so that
    inner lines (a door frame) survive in the outline.
    """
    n = len(cell)

    def solid(x, y):
        return inside(cell, x, y) and cell[y][x] != BACK

    edge = [[False] * n for _ in range(n)]
    for y in range(n):
        for x in range(n):
            if cell[y][x] in lines or solid(x, y) and not all(
                    solid(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                edge[y][x] = True
    out = [[BACK] * n for _ in range(n)]
    for y in range(n):
        for x in range(n):
            if edge[y][x] and inside(cell, x + 1, y + 1):
                out[y + 1][x + 1] = 'W'
    for y in range(n):
        for x in range(n):
            if edge[y][x]:
                out[y][x] = 'D'
    return out


# A running man striding to the left, the front arm stretched forward.
RUNNER = shade(r"""
|..................|
|..........###.....|
|.........#####....|
|.........#####....|
|..........###.....|
|.........####.....|
|.##########.##....|
|.#########..###...|
|.........##..###..|
|.........###..##..|
|.........####.....|
|........##.###....|
|.......##...###...|
|......##.....###..|
|.....##.......##..|
|....##.........#..|
|..####............|
|..................|
""", main='L', dark='G', outline='N', corner='T')

# Two exchange arrows: the upper one arches over the top from left to right,
# the lower one curves underneath from right to left.
ARROWS = shade(turned_pair(r"""
|..................|
|......#####.......|
|....#########.....|
|...###.....###....|
|..###.......###...|
|..##.........##...|
|..##.......######.|
|............####..|
|.............##...|
"""), main='G', light='L', shadow='N')

# A question mark.
QUESTION = shade(r"""
|..................|
|......#####.......|
|....#########.....|
|...####...####....|
|...###.....###....|
|...........###....|
|..........####....|
|.........####.....|
|........####......|
|........###.......|
|........###.......|
|........###.......|
|..................|
|........###.......|
|........###.......|
|........###.......|
|..................|
|..................|
""", main='T', light='C', shadow='N')

# An open doorway: the sign above, the frame, the opened leaf in a purple and
# magenta chequer swung to the left, the bright opening behind it, the floor.
DOOR = grid(r"""
|..................|
|......KKKKKKK.....|
|......KGGGGGK.....|
|......KKKKKKK.....|
|.FP..NNNNNNNNN....|
|.PFPFNCWCWCWCN....|
|.FPFPNWCWCWCWN....|
|.PFPFNCWCWCWCN....|
|.FPFPNWCWCWCWN....|
|.PFPFNCWCWCWCN....|
|.FPFPNWCWCWCWN....|
|.PFPFNCWCWCWCN....|
|.FPFPNWCWCWCWN....|
|.PFPFNCWCWCWCN....|
|.FPFPNWCWCWCWN....|
|.PFPFNCWCWCWCN....|
|.FP..DDDDDDDDDDDD.|
|..................|
""")


def strip(cell, lines=''):
    second = disabled(cell, lines)
    return [cell[y] + second[y] for y in range(CELL)]


# The program icon: an abacus on a silver field, the maker's name up the
# right-hand strip.
GLYPHS = {  # 7 rows high, drawn upright; laid on their side below
    'T': ['#####', '..#..', '..#..', '..#..', '..#..', '..#..', '..#..'],
    'A': ['.##.', '#..#', '#..#', '####', '#..#', '#..#', '#..#'],
    'R': ['###.', '#..#', '#..#', '###.', '#.#.', '#..#', '#..#'],
    'V': ['#...#', '#...#', '#...#', '.#.#.', '.#.#.', '.#.#.', '..#..'],
    'I': ['#', '#', '#', '#', '#', '#', '#'],
    'K': ['#..#', '#.#.', '##..', '#...', '##..', '#.#.', '#..#'],
}


def icon():
    n = 32
    g = [['S'] * n for _ in range(n)]
    for i in range(n):
        g[0][i] = g[i][0] = 'D'
        g[n - 1][i] = g[i][n - 1] = 'W'
    g[0][n - 1] = 'W'
    g[n - 1][0] = 'W'
    posts = (2, 16)  # left column of each 2-pixel post
    top, bottom = 4, 27  # post rows, knobs above and below
    for px in posts:
        for y in range(top, bottom + 1):
            g[y][px] = g[y][px + 1] = 'T'
        for ky in (top - 2, top - 1, bottom + 1, bottom + 2):
            for kx in range(px - 1, px + 3):
                g[ky][kx] = 'C'
        for ky in (top - 2, bottom + 2):  # rounded knobs
            g[ky][px - 1] = g[ky][px + 2] = 'S'
    left, right = posts[0] + 2, posts[1] - 1
    # Bead counts top to bottom, and the post each row's beads are pushed to.
    rows = ((6, 2, 'L'), (11, 2, 'R'), (16, 4, 'L'), (21, 2, 'R'), (26, 3, 'L'))
    for wy, count, side in rows:
        for x in range(left, right + 1):
            g[wy][x] = 'K'
        for i in range(count):
            # 2 x 3 beads with a pixel of wire between neighbours
            sx = left + 3 * i if side == 'L' else right - 1 - 3 * i
            for dy in (-1, 0, 1):
                g[wy + dy][sx] = g[wy + dy][sx + 1] = 'M'
    # TARVIK from bottom to top: each glyph turned a quarter left, so the
    # tops of the letters face the left edge.
    word = 'TARVIK'
    length = sum(len(GLYPHS[c][0]) for c in word) + len(word) - 1
    y0 = n - 1 - (n - 2 - length) // 2 - 1  # first letter's bottom row
    x0 = 21  # glyph row 0 lands in this column
    y = y0
    for c in word:
        rows = GLYPHS[c]
        for r, line in enumerate(rows):
            for col, ch in enumerate(line):
                if ch == '#':
                    g[y - col][x0 + r] = 'P'
        y -= len(rows[0]) + 1
    return g


def xpm(name, pixels):
    h, w = len(pixels), len(pixels[0])
    used = sorted({c for row in pixels for c in row}, key=lambda c: list(PALETTE).index(c))
    lines = ['/* XPM */', f'static const char *const {name}_xpm[] = {{',
             f'"{w} {h} {len(used)} 1",']
    for c in used:
        r, g, b = PALETTE[c]
        lines.append(f'"{c} c #{r:02X}{g:02X}{b:02X}",')
    for i, row in enumerate(pixels):
        lines.append('"' + ''.join(row) + '"' + (',' if i < h - 1 else ''))
    lines.append('};')
    return '\n'.join(lines) + '\n'


PICTURES = {
    'calc': strip(RUNNER),
    'swpem': strip(ARROWS),
    'abt': strip(QUESTION),
    'exit': strip(DOOR, lines='NK'),
    'zintaro': icon(),
}


def main():
    check = '--check' in sys.argv[1:]
    folder = pathlib.Path(__file__).resolve().parent.parent / 'resources' / 'pictures'
    stale = []
    for name, pixels in PICTURES.items():
        text = xpm(name, pixels)
        path = folder / f'{name}.xpm'
        if check:
            if not path.exists() or path.read_text() != text:
                stale.append(path.name)
        else:
            path.write_text(text)
    if stale:
        sys.exit('differs from tools/draw_pictures.py: ' + ', '.join(stale))


if __name__ == '__main__':
    main()
