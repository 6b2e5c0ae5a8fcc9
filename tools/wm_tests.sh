#!/usr/bin/env bash
# The window tests on a real X server, beside their offscreen run: first on
# Xvfb under openbox, where frames, centring, title-bar buttons and focus come
# from a window manager; then the desktop test once more on the bare server,
# where nobody but the program gives the keyboard focus back.
#   tools/wm_tests.sh [BUILD_DIR]   (an existing build, default build/test)
set -euo pipefail
source "$(dirname "$0")/lib/prelude.sh"

build=${1:-build/test}
[ -f "$build/CTestTestfile.cmake" ] || { echo "wm_tests: no build in $build" >&2; exit 2; }
for tool in Xvfb openbox xdpyinfo xprop; do
    command -v "$tool" >/dev/null || { echo "wm_tests: $tool is missing (tools/setup.sh test)" >&2; exit 2; }
done

manager=
stop() {
    [ -n "$manager" ] && kill "$manager" 2>/dev/null && wait "$manager" 2>/dev/null
    manager=
    stop_xvfb
}
trap stop EXIT

# Waits up to ten seconds for a condition.
await() {
    local what=$1
    shift
    for _ in $(seq 100); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "wm_tests: $what did not come up" >&2
    exit 1
}

start_xvfb
await "Xvfb on $DISPLAY" xdpyinfo

openbox --sm-disable >/dev/null 2>&1 &
manager=$!
await "openbox" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'

# One test at a time: windows of parallel tests would take each other's focus.
run_tests() {
    ZINTARO_TEST_PLATFORM=xcb ctest --test-dir "$build" --parallel 1 --output-on-failure --timeout 120 "$@"
}

echo "--- the window tests under openbox on $DISPLAY"
run_tests -L gui

kill "$manager"
wait "$manager" 2>/dev/null || true
manager=
echo "--- the desktop test without a window manager"
run_tests --no-tests=error -R '^desktop_test$'
