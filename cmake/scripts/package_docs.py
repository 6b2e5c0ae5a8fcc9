#!/usr/bin/env python3
"""Makes the documents that a Debian package carries from the files the
project keeps: the changelog from CHANGELOG.md, the copyright file from
LICENSE, and any file compressed the way Debian wants it (gzip at its best
compression, no name and no time stamp, so that two builds give the same
bytes).

    package_docs.py release-date CHANGELOG VERSION
    package_docs.py changelog CHANGELOG VERSION REVISION PACKAGE MAINTAINER OUT.gz
    package_docs.py copyright LICENSE NAME SOURCE OUT
    package_docs.py gzip IN OUT.gz

release-date prints the date of VERSION's entry (YYYY-MM-DD) and fails when
there is none, so that a version without its changelog entry stops the build.
"""
import datetime
import email.utils
import gzip
import os
import re
import sys
import textwrap

HEADING = re.compile(r"^## (\S+) \((\d{4})-(\d{2})-(\d{2})\)\s*$")


class ChangelogError(Exception):
    pass


def read_releases(path):
    """[(version, date, [entry, ...]), ...] in the file's order."""
    releases = []
    entry = None
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            heading = HEADING.match(line)
            if heading:
                version, year, month, day = heading.groups()
                try:
                    date = datetime.date(int(year), int(month), int(day))
                except ValueError as e:
                    raise ChangelogError(f"{path}:{number}: {e}") from None
                releases.append((version, date, []))
                entry = None
            elif line.startswith("## "):
                raise ChangelogError(f"{path}:{number}: a heading is '## VERSION (YYYY-MM-DD)'")
            elif releases and line.startswith("- "):
                entry = [line[2:].strip()]
                releases[-1][2].append(entry)
            elif releases and entry is not None and line.startswith("  ") and line.strip():
                entry.append(line.strip())
            elif not line.strip():
                entry = None
            elif releases:
                raise ChangelogError(f"{path}:{number}: neither an entry nor its continuation")
    return [(v, d, [" ".join(e) for e in entries]) for v, d, entries in releases]


def release(path, version):
    for found in read_releases(path):
        if found[0] == version:
            if not found[2]:
                raise ChangelogError(f"{path}: the entry for {version} lists no change")
            return found
    raise ChangelogError(f"{path} has no entry '## {version} (YYYY-MM-DD)'")


def debian_changelog(path, version, revision, package, maintainer):
    """Every release up to and including VERSION, newest first, in the format
    of debian/changelog; the newest carries the package's own revision."""
    releases = read_releases(path)
    release(path, version)  # must be there
    at = [r[0] for r in releases].index(version)
    blocks = []
    for number, (upstream, date, entries) in enumerate(releases[at:]):
        full = f"{upstream}-{revision if number == 0 else 1}"
        lines = [f"{package} ({full}) unstable; urgency=medium", ""]
        for entry in entries:
            lines += textwrap.wrap(entry, width=78, initial_indent="  * ",
                                   subsequent_indent="    ", break_on_hyphens=False)
        # Noon UTC: the same day in every time zone a reader may convert to.
        when = datetime.datetime(date.year, date.month, date.day, 12, tzinfo=datetime.timezone.utc)
        lines += ["", f" -- {maintainer}  {email.utils.format_datetime(when)}"]
        blocks.append("\n".join(lines) + "\n")
    return "\n".join(blocks)


def copyright_file(license_path, name, source):
    """The machine-readable copyright format: the holders and years from the
    licence's copyright line, the licence's text as its body. Debian calls
    the MIT licence Expat."""
    with open(license_path, encoding="utf-8") as f:
        text = f.read().strip("\n").splitlines()
    if not text or not text[0].startswith("MIT"):
        raise ChangelogError(f"{license_path} does not start with the MIT licence's title")
    notices = [m.group(1) for m in map(re.compile(r"^Copyright \(c\) (\d{4}.*)$").match, text) if m]
    if len(notices) != 1:
        raise ChangelogError(f"{license_path} needs one line 'Copyright (c) YEARS HOLDER'")
    holder = notices[0]
    body = [(" " + line) if line.strip() else " ." for line in text[1:] if not line.startswith("Copyright")]
    while body and body[0] == " .":
        body.pop(0)
    while body and body[-1] == " .":
        body.pop()
    for at in range(len(body) - 1, 0, -1):  # one paragraph break where the notice was
        if body[at] == body[at - 1] == " .":
            del body[at]
    return "\n".join([
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/",
        f"Upstream-Name: {name}",
        f"Source: {source}",
        "",
        "Files: *",
        f"Copyright: {holder}",
        "License: Expat",
        *body,
    ]) + "\n"


def write_gzip(data, out):
    os.makedirs(os.path.dirname(out) or ".", exist_ok=True)
    with open(out, "wb") as raw:
        with gzip.GzipFile(filename="", mode="wb", compresslevel=9, fileobj=raw, mtime=0) as f:
            f.write(data)


def main(argv):
    try:
        mode, args = argv[1], argv[2:]
        if mode == "release-date" and len(args) == 2:
            print(release(*args)[1].isoformat())
        elif mode == "changelog" and len(args) == 6:
            write_gzip(debian_changelog(*args[:5]).encode("utf-8"), args[5])
        elif mode == "copyright" and len(args) == 4:
            os.makedirs(os.path.dirname(args[3]) or ".", exist_ok=True)
            with open(args[3], "w", encoding="utf-8") as f:
                f.write(copyright_file(*args[:3]))
        elif mode == "gzip" and len(args) == 2:
            with open(args[0], "rb") as f:
                write_gzip(f.read(), args[1])
        else:
            print(__doc__.strip(), file=sys.stderr)
            return 2
    except IndexError:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    except (OSError, ChangelogError) as e:
        print(f"package_docs: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
