#!/usr/bin/env python3
"""Checks the files that carry the program to the desktops. A checking tool
that is not installed fails the check: tools/setup.sh test installs them all.

    check_resources.py icon XPM ICO PNG
    check_resources.py icon-sizes XPM DIR SIZE...    (DIR/NxN/zintaro.png)
    check_resources.py version-block WINDRES XPM RC MAKER NOTICE
    check_resources.py desktop-entry DESKTOP
    check_resources.py metainfo METAINFO HOMEPAGE APP_ID VERSION
    check_resources.py man PAGE...
    check_resources.py package-docs DOCS_DIR LICENSE CHANGELOG VERSION
    check_resources.py install BUILD_DIR RELATIVE_PATH...
"""
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
import zlib

SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "cmake", "scripts")
sys.path.insert(0, SCRIPTS)
from xpm_to_ico import read_xpm  # noqa: E402

def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def need(tool):
    path = shutil.which(tool)
    if not path:
        fail(f"{tool} is not installed (tools/setup.sh test installs it)")
    return path


def decode_ico(data):
    """Pixels of a one-image 4-bit icon, top row first, and its mask bits."""
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if (reserved, kind, count) != (0, 1, 1):
        fail(f"icon directory {reserved, kind, count}, expected one icon")
    width, height, colours, _, planes, bits, size, offset = struct.unpack_from("<BBBBHHII", data, 6)
    if (width, height, colours, bits) != (32, 32, 16, 4):
        fail(f"icon entry {width}x{height}, {colours} colours, {bits} bits")
    if offset + size != len(data):
        fail(f"icon image at {offset}+{size}, file is {len(data)} bytes")
    header = struct.unpack_from("<IiiHHIIiiII", data, offset)
    if header[:6] != (40, 32, 64, 1, 4, 0):
        fail(f"bitmap header {header[:6]}")
    palette_at = offset + 40
    palette = [tuple(data[palette_at + 4 * i + 2 - c] for c in range(3)) for i in range(16)]
    pixels_at = palette_at + 64
    rows = []
    for y in range(32):  # bottom-up
        row_bytes = data[pixels_at + 16 * y:pixels_at + 16 * (y + 1)]
        rows.append([palette[(b >> 4) if x % 2 == 0 else (b & 15)]
                     for x, b in enumerate(row_bytes[i // 2] for i in range(32))])
    rows.reverse()
    mask = data[pixels_at + 512:pixels_at + 512 + 128]
    return rows, mask


def decode_png(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail("not a PNG")
    at, idat, header = 8, b"", None
    while at < len(data):
        length, = struct.unpack_from(">I", data, at)
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + length]
        if zlib.crc32(kind + body) != struct.unpack_from(">I", data, at + 8 + length)[0]:
            fail(f"PNG chunk {kind} has a bad checksum")
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    width, height, depth, colour_type = header[:4]
    if (depth, colour_type) != (8, 2):
        fail(f"PNG depth {depth} colour type {colour_type}, expected 8-bit RGB")
    raw = zlib.decompress(idat)
    stride = 1 + 3 * width
    rows = []
    for y in range(height):
        line = raw[y * stride:(y + 1) * stride]
        if line[0] != 0:
            fail(f"PNG row {y} uses filter {line[0]}")
        rows.append([tuple(line[1 + 3 * x:4 + 3 * x]) for x in range(width)])
    return rows


def check_icon(xpm, ico, png):
    _, _, picture = read_xpm(xpm)
    with open(ico, "rb") as f:
        rows, mask = decode_ico(f.read())
    if rows != picture:
        fail("the Windows icon's pixels differ from the picture")
    if any(mask):
        fail("the Windows icon's mask makes some pixels transparent")
    with open(png, "rb") as f:
        if decode_png(f.read()) != picture:
            fail("the desktop icon's pixels differ from the picture")


def check_icon_sizes(xpm, folder, sizes):
    """Each size is the picture scaled by nearest neighbour: every pixel the
    colour of the picture's pixel under its centre, none blended."""
    width, height, picture = read_xpm(xpm)
    palette = {c for row in picture for c in row}
    for size in (int(s) for s in sizes):
        path = os.path.join(folder, f"{size}x{size}", "zintaro.png")
        with open(path, "rb") as f:
            rows = decode_png(f.read())
        if len(rows) != size or any(len(row) != size for row in rows):
            fail(f"{path} is not {size} pixels square")
        blended = {c for row in rows for c in row} - palette
        if blended:
            fail(f"{path} has colours the picture lacks (blended?): {sorted(blended)[:4]}")
        for y in range(size):
            for x in range(size):
                expected = picture[int((y + 0.5) * height / size)][int((x + 0.5) * width / size)]
                if rows[y][x] != expected:
                    fail(f"{path} pixel ({x}, {y}) is {rows[y][x]}, the picture's nearest is {expected}")


def rc_strings(text):
    values = {}
    for name, value in re.findall(r'VALUE "(\w+)", L?"((?:[^"\\]|\\.)*)"', text):
        values[name] = re.sub(r"\\([0-7]{1,3})", lambda m: chr(int(m.group(1), 8)), value)
    return values


def check_version_block(windres, xpm, rc, maker, notice):
    windres = need(windres)
    with tempfile.TemporaryDirectory() as work:
        # The script names its icon relative to itself: build both side by side,
        # with the icon made from the picture by the build's own script.
        shutil.copy(rc, os.path.join(work, "zintaro.rc"))
        subprocess.run([sys.executable, os.path.join(SCRIPTS, "xpm_to_ico.py"), xpm,
                        os.path.join(work, "zintaro.ico")], check=True)
        res = os.path.join(work, "zintaro.res")
        # Debian's binutils brings windres without a MinGW compiler: the host's
        # preprocessor reads the script.
        compiled = subprocess.run([windres, "--preprocessor=cpp", "--preprocessor-arg=-DRC_INVOKED",
                                   "-I", work, "-i", os.path.join(work, "zintaro.rc"),
                                   "-O", "res", "-o", res], cwd=work, capture_output=True, text=True)
        if compiled.returncode:
            fail(f"windres refused the script:\n{compiled.stderr}")
        listing = subprocess.run([windres, "-i", res, "-O", "rc"], check=True,
                                 capture_output=True, text=True).stdout
    expected_lines = [
        r"^\s*FILEVERSION 3, 0, 0, 0$", r"^\s*PRODUCTVERSION 3, 0, 0, 0$",
        r"^\s*FILEFLAGSMASK 0x3f$", r"^\s*FILEOS 0x4$", r"^\s*FILETYPE 0x1$",
        r'^\s*BLOCK "041904E3"$', r'^\s*VALUE "Translation", 0x419, 1251$',
        r'^"MAINICON" 14 /\* RT_GROUP_ICON \*/',
    ]
    for pattern in expected_lines:
        if not re.search(pattern, listing, re.M):
            fail(f"compiled resources lack /{pattern}/:\n{listing[-2000:]}")
    # Left out of the listing when zero.
    for pattern in (r"FILEFLAGS 0x[1-9a-f]", r"FILESUBTYPE 0x[1-9a-f]"):
        if re.search(pattern, listing):
            fail(f"compiled resources have /{pattern}/")
    expected = {
        "CompanyName": maker, "FileDescription": "Zintaro", "FileVersion": "3.0.0.0",
        "InternalName": "", "LegalCopyright": notice, "LegalTrademarks": "",
        "OriginalFilename": "", "ProductName": "Zintaro", "ProductVersion": "3.0.0.0",
        "Comments": "",
    }
    got = rc_strings(listing)
    if got != expected:
        fail(f"string table {got}, expected {expected}")


def check_desktop_entry(desktop):
    validate = need("desktop-file-validate")
    result = subprocess.run([validate, desktop], capture_output=True, text=True)
    print(result.stdout, result.stderr)
    if result.returncode or result.stdout.strip():
        fail("desktop-file-validate reported problems")


def check_metainfo(metainfo, homepage, app_id, version):
    appstream = need("appstreamcli")
    result = subprocess.run([appstream, "validate", "--no-net", "--pedantic", metainfo],
                            capture_output=True, text=True)
    print(result.stdout, result.stderr)
    if result.returncode:
        fail("appstreamcli reported problems")
    with open(metainfo, encoding="utf-8") as f:
        text = f.read()
    shown = homepage.replace("&", "&amp;")
    if f'<url type="homepage">{shown}</url>' not in text:
        fail(f"the metainfo's homepage is not {homepage}")
    # A software centre finds the entry by the ID: the file names, the ID and
    # the launchable must agree.
    root = ElementTree.fromstring(text)
    expected = {
        "id": app_id, "launchable": f"{app_id}.desktop", "project_license": "MIT",
        "metadata_license": "MIT",
    }
    got = {name: (root.findtext(name) or "").strip() for name in expected}
    if got != expected:
        fail(f"metainfo says {got}, expected {expected}")
    if os.path.basename(metainfo) != f"{app_id}.metainfo.xml":
        fail(f"{metainfo} is not named for the ID {app_id}")
    releases = [r.get("version") for r in root.iter("release")]
    if not releases or releases[0] != version:
        fail(f"the newest release is {releases[:1]}, expected {version}")


def check_man(pages):
    """Each page formats without a single groff warning, and its NAME line
    gives the one-line summary that whatis and apropos show."""
    man = need("man")
    lexgrog = need("lexgrog")
    for page in pages:
        result = subprocess.run([man, "--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", page],
                                capture_output=True, text=True,
                                env=dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80"))
        if result.returncode or result.stderr.strip():
            fail(f"{page}: man --warnings reported:\n{result.stderr}")
        name = os.path.basename(page).split(".")[0]
        summary = subprocess.run([lexgrog, page], capture_output=True, text=True)
        if summary.returncode or f'"{name} - ' not in summary.stdout:
            fail(f"{page}: no whatis entry '{name} - ...': {summary.stdout}{summary.stderr}")


def check_package_docs(docs, license_path, changelog, version):
    """The documents every package carries: the Debian changelog as dpkg
    reads it, the upstream changelog and the copyright file with the licence
    word for word; compressed without a time stamp, so two builds agree."""
    import gzip
    parse = need("dpkg-parsechangelog")
    for name in ("changelog.Debian.gz", "changelog.gz"):
        with open(os.path.join(docs, name), "rb") as f:
            data = f.read()
        if data[:3] != b"\x1f\x8b\x08" or data[4:8] != b"\0\0\0\0" or data[3] & 0x08:
            fail(f"{name} carries a time stamp or a file name")
    with open(changelog, "rb") as f:
        if gzip.decompress(open(os.path.join(docs, "changelog.gz"), "rb").read()) != f.read():
            fail("changelog.gz is not CHANGELOG.md")
    with tempfile.NamedTemporaryFile("wb", suffix=".changelog") as plain:
        plain.write(gzip.decompress(open(os.path.join(docs, "changelog.Debian.gz"), "rb").read()))
        plain.flush()
        fields = {}
        for line in subprocess.run([parse, "-l", plain.name], check=True, capture_output=True,
                                   text=True).stdout.splitlines():
            if ": " in line and not line.startswith(" "):
                key, value = line.split(": ", 1)
                fields[key] = value
    expected = {"Source": "zintaro", "Version": f"{version}-1", "Distribution": "unstable"}
    got = {key: fields.get(key) for key in expected}
    if got != expected:
        fail(f"the Debian changelog says {got}, expected {expected}")
    with open(license_path, encoding="utf-8") as f:
        licence = [line.rstrip() for line in f.read().strip().splitlines()]
    with open(os.path.join(docs, "copyright"), encoding="utf-8") as f:
        copyright_text = f.read()
    notice = next(line for line in licence if line.startswith("Copyright (c) "))
    if f"\nCopyright: {notice[len('Copyright (c) '):]}\n" not in copyright_text:
        fail(f"the copyright file does not name '{notice}'")
    body = copyright_text.split("\nLicense: Expat\n", 1)[-1].splitlines()
    words = [w for line in body for w in line.split() if w != "."]
    expected_words = [w for line in licence[1:] if not line.startswith("Copyright")
                      for w in line.split()]
    if words != expected_words:
        fail("the copyright file's licence text differs from LICENSE")


def desktop_keys(path):
    with open(path, encoding="utf-8") as f:
        return dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)


def check_install(build_dir, relative_paths):
    cmake = need("cmake")
    with tempfile.TemporaryDirectory() as destdir:
        result = subprocess.run([cmake, "--install", build_dir, "--prefix", "/usr"],
                                env=dict(os.environ, DESTDIR=destdir),
                                capture_output=True, text=True)
        if result.returncode:
            fail(f"cmake --install failed:\n{result.stdout}{result.stderr}")
        root = os.path.join(destdir, "usr")
        missing = [p for p in relative_paths if not os.path.isfile(os.path.join(root, p))]
        if missing:
            fail(f"not installed: {missing}")
        # The entry must name what was installed beside it.
        entries = [p for p in relative_paths if p.endswith(".desktop")]
        for entry in entries:
            keys = desktop_keys(os.path.join(root, entry))
            program = os.path.join(root, "bin", keys["Exec"].split()[0])
            icons = [os.path.join(root, f"share/icons/hicolor/{n}x{n}/apps", keys["Icon"] + ".png")
                     for n in (16, 32, 48, 64, 128, 256)]
            for path in (program, *icons):
                if not os.path.isfile(path):
                    fail(f"{entry} names {path}, which is not installed")


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    mode, args = argv[1], argv[2:]
    if mode == "icon":
        check_icon(*args)
    elif mode == "version-block":
        check_version_block(*args)
    elif mode == "icon-sizes":
        check_icon_sizes(args[0], args[1], args[2:])
    elif mode == "man":
        check_man(args)
    elif mode == "package-docs":
        check_package_docs(*args)
    elif mode == "desktop-entry":
        check_desktop_entry(*args)
    elif mode == "metainfo":
        check_metainfo(*args)
    elif mode == "install":
        check_install(args[0], args[1:])
    else:
        fail(f"unknown check {mode}")
    print(f"{mode}: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
