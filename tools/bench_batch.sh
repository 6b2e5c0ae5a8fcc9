#!/usr/bin/env bash
# Times zintaro-convert --batch as a whole process on two sets of generated
# lines (fixed seeds): everyday use (tools/lib/gen_batch_cases.py) and lines that
# press on the extended arithmetic (tools/lib/gen_extended_lines.py). In the same
# run, on the same lines, it times the floor (bench/floor/batch_floor.c: the
# same reads, one fixed 73-byte answer per line, nothing computed), so that
# the batch's share of the floor can be read even though the machine's speed
# drifts from hour to hour. The four commands take turns, round after round,
# each pinned to one processor, and the medians are compared: a slow spell
# falls on all four alike.
#
#   tools/bench_batch.sh [path/to/zintaro-convert] [lines] [rounds]
# Default binary: build/bench/cli/zintaro-convert, built here in Release.
# BENCH_CPU picks the processor (default: the last one this process may use).
set -euo pipefail
source "$(dirname "$0")/lib/prelude.sh"

binary=${1:-}
lines=${2:-1000000}
rounds=${3:-15}
if [ -z "$binary" ]; then
    configure bench
    cmake --build build/bench --target zintaro-convert --parallel "$jobs" >/dev/null
    binary=build/bench/cli/zintaro-convert
fi
need bench_batch.sh taskset "${CC:-cc}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"${CC:-cc}" -O2 -o "$work/floor" bench/floor/batch_floor.c
python3 tools/lib/gen_batch_cases.py --units-from "$binary" "$lines" >"$work/everyday.tsv"
python3 tools/lib/gen_extended_lines.py --units-from "$binary" "$lines" >"$work/hard.tsv"
cpu=${BENCH_CPU:-$(taskset -cp $$ | sed 's/.*: *//; s/.*[,-]//')}

# The program runs on one thread; a fixed decimal mark keeps the locale out.
python3 - "$binary" "$work" "$lines" "$rounds" "$cpu" <<'PY'
import statistics, subprocess, sys, time
binary, work, lines, rounds, cpu = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
batch = [binary, "--batch", "--decimal-mark", "."]
runs = [(name, command, f"{work}/{name}.tsv") for name in ("everyday", "hard")
        for command in (batch, [f"{work}/floor"])]

def seconds(command, lines_file):
    with open(lines_file, "rb") as given, open("/dev/null", "wb") as dropped:
        start = time.perf_counter()
        subprocess.run(["taskset", "-c", cpu] + command, stdin=given, stdout=dropped, check=True)
        return time.perf_counter() - start

for run in runs:  # warm the caches and the files
    seconds(run[1], run[2])
times = [[] for _ in runs]
for round_ in range(rounds):
    order = list(range(len(runs)))
    if round_ % 2:
        order.reverse()
    for i in order:
        times[i].append(seconds(runs[i][1], runs[i][2]))
rates = [lines / statistics.median(t) / 1e6 for t in times]
print(f"{lines} lines per set, medians of {rounds} rounds on processor {cpu}, million lines/s:")
# The aims, on one core, absolute and as a share of the floor; figures to
# read, not tests that fail.
for name, batch_rate, floor_rate, target, share in (("everyday", rates[0], rates[1], 12.0, 0.15),
                                                    ("hard", rates[2], rates[3], 8.0, 0.125)):
    ratio = batch_rate / floor_rate
    met = lambda ok: "met" if ok else "not met"
    print(f"  {name:8}  batch {batch_rate:6.2f} ({met(batch_rate >= target)}: {target:.0f})  "
          f"floor {floor_rate:6.2f}  ratio {ratio:.3f} ({met(ratio >= share)}: {share})")
PY
