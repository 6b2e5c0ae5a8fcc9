"""The number of units of each measure, read from zintaro-convert --list, so
that the generators never restate the catalogue.

--list prints each measure at the margin's indentation and its units
indented further, every line an index and a name:
     0  Cubic
         0  barrel, bulk
"""
import random
import re
import shlex
import subprocess
import sys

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


def generate(doc, units, line, default_count, default_seed):
    """The generators' command line: --units-from CONVERTER [COUNT [SEED]].
    Fills units with the counts, then writes COUNT lines of line(rng)."""
    args = sys.argv[1:]
    if len(args) < 2 or args[0] != "--units-from":
        raise SystemExit(doc)
    units.extend(unit_counts(args[1]))
    count = int(args[2]) if len(args) > 2 else default_count
    seed = int(args[3]) if len(args) > 3 else default_seed
    rng = random.Random(seed)
    write = sys.stdout.write
    for _ in range(count):
        write(line(rng))
        write("\n")
