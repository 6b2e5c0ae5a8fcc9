#!/usr/bin/env bash
# Times zintaro-convert --batch as a whole process on one million generated
# lines (tools/lib/gen_batch_cases.py, fixed seed) with hyperfine, and reports the
# median in lines per second.
#
#   tools/bench_batch.sh [path/to/zintaro-convert] [lines]
# Default binary: build/bench/cli/zintaro-convert, built here in Release.
set -euo pipefail
source "$(dirname "$0")/lib/prelude.sh"

binary=${1:-}
lines=${2:-1000000}
if [ -z "$binary" ]; then
    configure bench
    cmake --build build/bench --target zintaro-convert --parallel >/dev/null
    binary=build/bench/cli/zintaro-convert
fi
command -v hyperfine >/dev/null || { echo "bench_batch.sh needs hyperfine (tools/setup.sh test)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 tools/lib/gen_batch_cases.py --units-from "$binary" "$lines" >"$work/cases.tsv"

# The program runs on one thread; a fixed decimal mark keeps the locale out.
hyperfine --warmup 2 --runs 10 --style basic --export-json "$work/times.json" \
    "$binary --batch --decimal-mark . <$work/cases.tsv >/dev/null" >&2

python3 - "$work/times.json" "$lines" <<'PY'
import json, sys
result = json.load(open(sys.argv[1]))["results"][0]
lines = int(sys.argv[2])
median = result["median"]
rate = lines / median / 1e6
print(f"zintaro-convert --batch: {lines} lines, median {median * 1000:.1f} ms, "
      f"{rate:.2f} million lines/s")
# The aim, on one core; a figure to read, not a test that fails.
target = 5.0
verdict = "met" if rate >= target else f"not met, {target / rate:.2f} times short"
print(f"target {target:.1f} million lines/s: {verdict}")
PY
