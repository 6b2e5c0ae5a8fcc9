#!/usr/bin/env bash
# Start-up of the Win32 window program under wine beside the Qt program on
# Linux, measured the same way as tools/bench_startup.sh does: the probe
# starts each program under one Xvfb server and takes the time from exec to
# its first window being mapped. Wine draws on the server with its X11
# driver, in a fresh prefix with the classic colours (tools/wine_env.sh).
#
#   tools/bench_startup_wine.sh [-n RUNS] [zintaro.exe] [Linux zintaro] [probe]
#
# Runs alternate between the programs after one discarded warm-up run of
# each; prints the medians in milliseconds. The wine figure includes wine's
# own start (its loader and the connection to the running wineserver).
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
for f in "$exe" "$linux" "$probe"; do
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
QT_QPA_PLATFORM=xcb measure warm "$linux"
rm -f "$work/warm"
for _ in $(seq "$runs"); do
    measure wine /usr/lib/wine/wine64 "$exe"
    QT_QPA_PLATFORM=xcb measure qt "$linux"
done
echo "launch to mapped, median of $runs: win32 under wine $(median wine) ms, qt on linux $(median qt) ms"
