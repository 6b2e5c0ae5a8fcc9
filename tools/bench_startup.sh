#!/usr/bin/env bash
# Start-up of the window program against a plain Qt 6 Widgets window of the
# same size with the same kinds of controls, all started the same way under
# one Xvfb server: the time from exec to the window being mapped, and the
# peak resident size (measured half a second after the map, so that the
# first paint counts).
#
#   tools/bench_startup.sh [-n RUNS] [-b BUILD_DIR] [-s]
#
# -s measures the programs already built there instead of building them.
#
# Runs alternate between the programs, after one discarded warm-up run of
# each. Prints the medians and the ratios; exits 1 when the program takes
# more than 1.1 times the time or peak memory of the window with the same
# controls made the plain Qt way. Two more windows are measured for
# reference: a bare window, and the bare window with one label, which shows
# what any text costs (font configuration and the first font), which no
# text-drawing program avoids.
set -euo pipefail
source "$(dirname "$0")/lib/prelude.sh"

runs=20
build=build/bench
skip_build=
while getopts "n:b:s" opt; do
    case $opt in
        n) runs=$OPTARG ;;
        b) build=$OPTARG ;;
        s) skip_build=yes ;;
        *) echo "usage: $0 [-n RUNS] [-b BUILD_DIR] [-s]" >&2; exit 2 ;;
    esac
done
limit=1.1

if [ -z "$skip_build" ]; then
    [ -f "$build/CMakeCache.txt" ] || configure bench -B "$build"
    cmake --build "$build" --parallel \
        --target zintaro zintaro_bare_window zintaro_label_window zintaro_widgets_window \
        zintaro_startup_probe >/dev/null
fi

program=$build/app/zintaro
bare=$build/bench/startup/zintaro_bare_window
label=$build/bench/startup/zintaro_label_window
widgets=$build/bench/startup/zintaro_widgets_window
probe=$build/bench/startup/zintaro_startup_probe
for f in "$program" "$bare" "$label" "$widgets" "$probe"; do
    [ -x "$f" ] || { echo "missing $f" >&2; exit 2; }
done

work=$(mktemp -d)
cleanup() {
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT

start_xvfb
export QT_QPA_PLATFORM=xcb
# The same private runtime folder for both, so that neither complains.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

measure() { # name program -> appends "ms kib" to $work/<name>
    if ! "$probe" -- "$2" >>"$work/$1" 2>>"$work/$1.log"; then
        echo "measuring $2 failed:" >&2
        tail -n 20 "$work/$1.log" >&2
        exit 2
    fi
}

measure warm-up "$bare"
measure warm-up "$label"
measure warm-up "$widgets"
measure warm-up "$program"
for _ in $(seq "$runs"); do
    measure bare "$bare"
    measure label "$label"
    measure widgets "$widgets"
    measure program "$program"
done

median() { # column file
    cut -d' ' -f"$1" "$2" | sort -g | awk '{ v[NR] = $1 } END {
        if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

bare_ms=$(median 1 "$work/bare")
bare_kib=$(median 2 "$work/bare")
label_ms=$(median 1 "$work/label")
label_kib=$(median 2 "$work/label")
widgets_ms=$(median 1 "$work/widgets")
widgets_kib=$(median 2 "$work/widgets")
prog_ms=$(median 1 "$work/program")
prog_kib=$(median 2 "$work/program")

awk -v runs="$runs" -v bm="$bare_ms" -v bk="$bare_kib" -v lm="$label_ms" -v lk="$label_kib" \
    -v wm="$widgets_ms" -v wk="$widgets_kib" -v pm="$prog_ms" -v pk="$prog_kib" -v limit="$limit" 'BEGIN {
    # The target is against the window made of the same kinds of controls.
    tr = pm / wm; mr = pk / wk
    printf "runs: %d each, alternating, one Xvfb; medians\n", runs
    printf "%-26s %10s %16s\n", "", "map (ms)", "peak RSS (KiB)"
    printf "%-26s %10.2f %16d\n", "bare window", bm, bk
    printf "%-26s %10.2f %16d   (%.2fx, %.2fx)\n", "bare window + one label", lm, lk, lm / bm, lk / bk
    printf "%-26s %10.2f %16d   (%.2fx, %.2fx)\n", "bare window + controls", wm, wk, wm / bm, wk / bk
    printf "%-26s %10.2f %16d\n", "zintaro", pm, pk
    printf "%-26s %10.3f %16.3f\n", "zintaro / bare window", pm / bm, pk / bk
    printf "%-26s %10.3f %16.3f   (target <= %.1f)\n", "zintaro / window+controls", tr, mr, limit
    exit !(tr <= limit && mr <= limit)
}' && echo "within target" || { echo "OVER target"; exit 1; }
