"""The number of units of each measure, read from zintaro-convert --list, so
that the generators never restate the catalogue.

--list prints each measure at the margin's indentation and its units
indented further, every line an index and a name:
     0  Cubic
         0  barrel, bulk
"""
import re
import shlex
import subprocess

LINE = re.compile(r"^( *)(\d+)  ")


def unit_counts(command):
    """[units of measure 0, units of measure 1, ...] for the converter command
    (split like a shell word list, so an emulator may come first)."""
    listing = subprocess.run(shlex.split(command) + ["--list"], check=True,
                             capture_output=True, text=True).stdout
    counts, margin = [], None
    for text in listing.splitlines():
        match = LINE.match(text)
        if not match:
            continue
        indent = len(match.group(1))
        if margin is None or indent <= margin:
            margin = indent
            counts.append(0)
        else:
            counts[-1] += 1
    if not counts or 0 in counts:
        raise SystemExit(f"cannot read the catalogue from '{command} --list'")
    return counts
