#!/usr/bin/env python3
"""Writes batch lines for zintaro-convert --batch (M<TAB>A<TAB>B<TAB>TEXT) that
press on the extended arithmetic: long digit strings, exponents at both ends of
the extended range (overflow, denormal results, underflow to zero), decimal
ties at the 15th and 10th digit, the format switch points, temperatures at the
Double limits. The output depends only on the count and the seed, so two
builds fed the same lines must print the same bytes.

    tools/lib/gen_extended_lines.py --units-from build/test/cli/zintaro-convert 300000 [seed] > lines.tsv
"""

from catalogue_counts import generate

# Units per measure, in catalogue order (from the converter given with
# --units-from); 6 is Temperature.
UNITS = []


def digits(rng, n):
    first = str(rng.randint(1, 9))
    return first + "".join(rng.choice("0123456789") for _ in range(n - 1))


def mantissa(rng, n):
    text = digits(rng, n)
    if rng.random() < 0.6:
        cut = rng.randint(0, n)
        text = (text[:cut] or "0") + "." + text[cut:]
    return text


def signed(rng, text):
    r = rng.random()
    return "-" + text if r < 0.3 else "+" + text if r < 0.35 else text


def value(rng):
    kind = rng.randrange(12)
    if kind == 0:  # plain numbers of ordinary size
        return signed(rng, mantissa(rng, rng.randint(1, 8)))
    if kind == 1:  # more digits than the significand holds
        return signed(rng, mantissa(rng, rng.randint(17, 40)))
    if kind == 2:  # anywhere in the extended range
        return signed(rng, f"{mantissa(rng, rng.randint(1, 21))}e{rng.randint(-4960, 4940)}")
    if kind == 3:  # next to the top: overflow or the largest values
        return signed(rng, f"{mantissa(rng, rng.randint(1, 21))}E{rng.randint(4925, 4935)}")
    if kind == 4:  # next to the bottom: denormal results, underflow to zero
        return signed(rng, f"{mantissa(rng, rng.randint(1, 21))}e-{rng.randint(4925, 4960)}")
    if kind == 5:  # ties and carries at the 15th and 10th significant digit
        head = digits(rng, rng.choice([9, 10, 14, 15]))
        tail = rng.choice(["5", "49999999", "50000001", "4", "6", "9999999"])
        return signed(rng, f"{head}{tail}e{rng.randint(-30, 30)}")
    if kind == 6:  # the format switch points and their neighbours
        base = rng.choice(["1e-5", "0.00001", "9.99999999999999e-5", "0.0001", "1e15",
                           "999999999999999.5", "999999999999999.4", "1e-11", "4.99999e-11",
                           "5e-11", "9999999999.5", "9999999999.4", "-273.75", "-273.76",
                           "1.5e300", "1e500", "1E4932", "1.2e4932", "1e-4951", "3.6e-4951"])
        return base
    if kind == 7:  # Double limits for the temperature path
        return signed(rng, rng.choice(["1.7976931348623157e308", "1.7976931348623159e308",
                                       "9.987e307", "9.9875e307", "9.99e307", "1e308",
                                       "2.2250738585072014e-308", "4.9e-324", "2.4e-324",
                                       "2.5e-324", "1e-320", "5.5626846462680035e307"]))
    if kind == 8:  # exponent spellings and the reading limit of 500
        return signed(rng, f"{rng.randint(1, 99)}E{'0' * rng.randint(0, 4)}{rng.randint(0, 5100)}")
    if kind == 9:  # whole numbers at 2^63 and 2^64
        n = rng.choice([2**63, 2**64, 10**18, 10**19]) + rng.randint(-3, 3)
        return signed(rng, str(n))
    if kind == 10:  # not numbers, or at the edge of the syntax
        return rng.choice(["", " ", "-", ".", "-.", "-0", "1e", "1E+", "1e5.5", "1,5",
                           " 12.5 ", "00012.5", ".5", "1E5000", "NAN", "INF", "0x10"])
    return signed(rng, f"{rng.uniform(0, 1000):.{rng.randint(1, 17)}g}")


def line(rng):
    if rng.random() < 0.15:
        return f"6\t{rng.randrange(UNITS[6])}\t{rng.randrange(UNITS[6])}\t{value(rng)}"
    measure = rng.choice([m for m in range(len(UNITS)) if m != 6])
    return f"{measure}\t{rng.randrange(UNITS[measure])}\t{rng.randrange(UNITS[measure])}\t{value(rng)}"


if __name__ == "__main__":
    generate(__doc__, UNITS, line, 300000, 7)
