#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer on, the whole core instrumented) in build/fuzz
# and runs each for a bounded time, starting from the seeds in
# fuzz/corpus/<target>/. Fails on the first finding; the input that found it
# is kept in build/fuzz/findings/ and belongs in the normal test suite as a
# case of its own.
#
#   FUZZ_SECONDS=60  run time of each target
#   FUZZ_JOBS=2      targets run side by side
#   tools/fuzz.sh [target...]   only these (default: every target built)
set -euo pipefail
source "$(dirname "$0")/lib/prelude.sh"

seconds=${FUZZ_SECONDS:-60}
jobs=${FUZZ_JOBS:-$jobs}
build=build/fuzz

workflow fuzz

if [ $# -gt 0 ]; then
    targets=("$@")
else
    mapfile -t targets < <(cd fuzz && ls *_fuzz.cpp | sed 's/\.cpp$//')
fi
built=()
for t in "${targets[@]}"; do
    [ -x "$build/fuzz/$t" ] || { echo "fuzz: $t has a source but no target in fuzz/CMakeLists.txt" >&2; exit 1; }
    built+=("$t")
done

rm -rf "$build/findings" "$build/logs"
mkdir -p "$build/findings" "$build/logs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:quarantine_size_mb=64
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

run() {
    local t=$1 seeds=fuzz/corpus/${1%_fuzz} work=$build/corpus/$1
    mkdir -p "$work"
    # The seeds stay as they are in the repo; what the run learns goes to
    # the build's own corpus, which the next run starts from as well.
    # Long texts matter to the parse: 4933 digits and more overflow.
    local maxlen=4096
    [ "$t" = text_to_value_fuzz ] && maxlen=8192
    [ -d "$seeds" ] || seeds=
    "$build/fuzz/$t" "$work" $seeds -max_total_time="$seconds" -max_len="$maxlen" \
        -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$build/findings/$t-" >"$build/logs/$t.log" 2>&1
}

failed=0
pids=()
names=()
for t in "${built[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
    run "$t" &
    pids+=($!)
    names+=("$t")
done
for i in "${!pids[@]}"; do
    t=${names[$i]}
    if wait "${pids[$i]}"; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/logs/$t.log")
        echo "fuzz: $t clean, ${runs:-?} executions in ${seconds} s"
    else
        failed=1
        echo "fuzz: $t FOUND A FAULT (log: $build/logs/$t.log)"
        grep -E 'property failed|detail:|ERROR:|runtime error|SUMMARY' "$build/logs/$t.log" | head -20 || true
        ls "$build/findings" | sed "s|^|  input: $build/findings/|"
    fi
done
exit $failed
