#!/usr/bin/env bash
# Start-up of the Win32 window program under wine beside a plain Win32
# window with the same kinds and number of controls (bench/startup/
# win32_window.cpp) and the Qt program on Linux, measured the same way as
# tools/bench_startup.sh does: the probe starts each program under one Xvfb
# server and takes the time from exec to its first window being mapped.
# Wine draws on the server with its X11 driver, in a fresh prefix with the
# classic colours (tools/wine_env.sh). The target: zintaro.exe within 1.3
# times the plain window.
#
#   tools/bench_startup_wine.sh [-n RUNS] [zintaro.exe] [Linux zintaro] [probe] [plain window.exe]
#
# Runs alternate between the programs after one discarded warm-up run of
# each; prints the medians in milliseconds and the ratio. The wine figures
# include wine's own start (its loader and the connection to the running
# wineserver). Then the window calls each Win32 program makes until it has
# been idle for a while, counted from wine's relay trace.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
runs=20
if [ "${1:-}" = -n ]; then
    runs=$2
    shift 2
fi
exe=$(realpath "${1:-build/mingw/app/zintaro.exe}")
linux=$(realpath "${2:-build/dev/app/zintaro}")
probe=$(realpath "${3:-build/dev/bench/startup/zintaro_startup_probe}")
plain=$(realpath "${4:-build/mingw/bench/startup/zintaro_win32_window.exe}")
for f in "$exe" "$linux" "$probe" "$plain"; do
    [ -x "$f" ] || { echo "missing $f" >&2; exit 2; }
done

work=$(mktemp -d)
source "$here/lib/prelude.sh"
start_xvfb
source "$here/wine_env.sh" x11
trap 'wine_env_stop; stop_xvfb; rm -rf "$work"' EXIT

measure() { # label command...
    local label=$1
    shift
    "$probe" -- "$@" | awk '{print $1}' >>"$work/$label"
}
median() {
    sort -n "$work/$1" | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'
}

measure warm /usr/lib/wine/wine64 "$exe"
measure warm /usr/lib/wine/wine64 "$plain"
QT_QPA_PLATFORM=xcb measure warm "$linux"
rm -f "$work/warm"
for _ in $(seq "$runs"); do
    measure wine /usr/lib/wine/wine64 "$exe"
    measure plain /usr/lib/wine/wine64 "$plain"
    QT_QPA_PLATFORM=xcb measure qt "$linux"
done
echo "launch to mapped, median of $runs: win32 under wine $(median wine) ms," \
    "plain win32 window $(median plain) ms ($(awk -v a="$(median wine)" -v b="$(median plain)" \
    'BEGIN {printf "%.2f", a / b}') times), qt on linux $(median qt) ms"

# The window calls of the program's own thread (the one that makes its main
# window's class), from wine's trace of its window functions, while it starts
# and for some seconds after.
calls() { # exe class
    WINEDEBUG=+win timeout 4 /usr/lib/wine/wine64 "$1" 2>"$work/trace" >/dev/null || true
    local thread
    thread=$(grep -m1 "trace:win:WIN_CreateWindowEx .*L\"$2\"" "$work/trace" | cut -d: -f1)
    [ -n "$thread" ] || { echo "no $2 window in the trace of $1" >&2; exit 1; }
    grep "^$thread:trace:win:" "$work/trace" | awk -F: '
        $4 ~ /^WIN_CreateWindowEx / {created++}
        $4 ~ /^NtUserSetWindowPos / {moved++}
        $4 ~ /^NtUserRedrawWindow / {redrawn++}
        $4 ~ /^set_window_long / {longs++}
        END {printf "  windows created %d, SetWindowPos %d, RedrawWindow %d, SetWindowLong %d\n",
             created, moved, redrawn, longs}'
}
echo "window calls of zintaro.exe:"
calls "$exe" ZintaroForm
echo "window calls of the plain window:"
calls "$plain" PlainWindow
