#!/usr/bin/env bash
# Times zintaro-convert --batch as a whole process with hyperfine on two sets
# of generated lines (fixed seeds): everyday use (tools/gen_batch_cases.py)
# and lines that press on the extended arithmetic
# (tools/gen_extended_lines.py). In the same run, on the same lines, it times
# the floor (bench/floor/batch_floor.c: the same reads, one fixed 73-byte
# answer per line, nothing computed), so that the batch's share of the floor
# can be read even when the machine's speed drifts. Medians throughout, every
# command pinned to one processor.
#
#   tools/bench_batch.sh [path/to/zintaro-convert] [lines]
# Default binary: build/bench/cli/zintaro-convert, built here in Release.
# BENCH_CPU picks the processor (default: the last one this process may use).
set -euo pipefail
source "$(dirname "$0")/prelude.sh"

binary=${1:-}
lines=${2:-1000000}
if [ -z "$binary" ]; then
    configure bench
    cmake --build build/bench --target zintaro-convert --parallel "$jobs" >/dev/null
    binary=build/bench/cli/zintaro-convert
fi
need bench_batch.sh hyperfine taskset "${CC:-cc}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"${CC:-cc}" -O2 -o "$work/floor" bench/floor/batch_floor.c
python3 tools/gen_batch_cases.py --units-from "$binary" "$lines" >"$work/everyday.tsv"
python3 tools/gen_extended_lines.py --units-from "$binary" "$lines" >"$work/hard.tsv"

cpu=${BENCH_CPU:-$(taskset -cp $$ | sed 's/.*: *//; s/.*[,-]//')}
pin="taskset -c $cpu"
# The program runs on one thread; a fixed decimal mark keeps the locale out.
hyperfine --warmup 2 --runs 15 --style basic --export-json "$work/times.json" \
    "$pin $binary --batch --decimal-mark . <$work/everyday.tsv >/dev/null" \
    "$pin $work/floor <$work/everyday.tsv >/dev/null" \
    "$pin $binary --batch --decimal-mark . <$work/hard.tsv >/dev/null" \
    "$pin $work/floor <$work/hard.tsv >/dev/null" >&2

python3 - "$work/times.json" "$lines" "$cpu" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
lines = int(sys.argv[2])
rates = [lines / r["median"] / 1e6 for r in results]
print(f"{lines} lines per set, medians of 15 runs on processor {sys.argv[3]}, million lines/s:")
# The aims, on one core, absolute and as a share of the floor; figures to
# read, not tests that fail.
for name, batch, floor, target, share in (("everyday", rates[0], rates[1], 12.0, 0.15),
                                          ("hard", rates[2], rates[3], 8.0, 0.125)):
    ratio = batch / floor
    met = lambda ok: "met" if ok else "not met"
    print(f"  {name:8}  batch {batch:6.2f} ({met(batch >= target)} {target:.0f})  "
          f"floor {floor:6.2f}  ratio {ratio:.3f} ({met(ratio >= share)} {share})")
PY
