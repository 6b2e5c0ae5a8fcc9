#!/usr/bin/env python3
"""Writes batch lines for zintaro-convert --batch: M<TAB>A<TAB>B<TAB>TEXT.

A fixed, seeded mix that looks like use: mostly linear conversions of typed
values, a tenth temperatures, a few texts that are no number ("Error!"),
a few lines with no measure. Every line is well formed, so the run exits 0.

    tools/lib/gen_batch_cases.py --units-from build/test/cli/zintaro-convert 1000000 > cases.tsv
"""

from catalogue_counts import generate

# Units per measure, in catalogue order (from the converter given with
# --units-from); 6 is Temperature.
UNITS = []


def value(rng):
    kind = rng.random()
    if kind < 0.35:
        return str(rng.randint(-100, 10000))
    if kind < 0.75:
        return f"{rng.uniform(-1000, 1000):.{rng.randint(1, 6)}f}"
    if kind < 0.95:
        return f"{rng.uniform(0.5, 10):.{rng.randint(1, 15)}g}e{rng.randint(-12, 12)}"
    return f"  {rng.randint(0, 999)}.{rng.randint(0, 99)}  "


def line(rng):
    kind = rng.random()
    if kind < 0.01:
        return f"-1\t0\t0\t{value(rng)}"
    if kind < 0.11:
        return f"6\t{rng.randrange(UNITS[6])}\t{rng.randrange(UNITS[6])}\t{value(rng)}"
    measure = rng.choice([m for m in range(len(UNITS)) if m != 6])
    text = rng.choice(["abc", "", "1,5", "1.2.3", "--1"]) if kind < 0.13 else value(rng)
    return f"{measure}\t{rng.randrange(UNITS[measure])}\t{rng.randrange(UNITS[measure])}\t{text}"


if __name__ == "__main__":
    generate(__doc__, UNITS, line, 1000000, 20261222)
