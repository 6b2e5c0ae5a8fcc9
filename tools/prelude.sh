# Sourced by the build and test scripts: runs them from the project's root,
# and sets what every build shares.
#   jobs    parallel jobs: the processors, at most 4 (CI has 2)
#   werror  ON in CI (CI=true), so that a warning fails there, OFF otherwise
#   configure PRESET [cmake arguments...]   configure a preset of CMakePresets.json
cd "$(dirname "${BASH_SOURCE[0]}")/.."

jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4
werror=OFF
[ "${CI:-}" = true ] && werror=ON

configure() {
    local preset=$1
    shift
    cmake --preset "$preset" -DZINTARO_WERROR="$werror" "$@" >/dev/null
}

# need SCRIPT TOOL...: fails with the set-up step to run when a tool is missing.
need() {
    local script=$1 tool
    shift
    for tool in "$@"; do
        command -v "$tool" >/dev/null || [ -e "$tool" ] \
            || { echo "$script needs $tool (tools/setup.sh test)" >&2; exit 1; }
    done
}

# native_reference [zintaro-convert]: prints the native x87 converter the
# comparisons run against: the one given, else the main test build's, else one
# built in build/soft-ref.
native_reference() {
    local reference=${1:-build/test/cli/zintaro-convert}
    if [ ! -x "$reference" ]; then
        configure x87-reference
        cmake --build build/soft-ref --target zintaro-convert --parallel "$jobs" >/dev/null
        reference=build/soft-ref/cli/zintaro-convert
    fi
    echo "$reference"
}

# cross_googletest TOOLCHAIN PREFIX [cmake arguments...]: GoogleTest built for
# a cross toolchain from Debian's sources into PREFIX, once.
cross_googletest() {
    local toolchain=$1 prefix=$2
    shift 2
    [ -f /usr/src/googletest/CMakeLists.txt ] \
        || { echo "a cross build needs /usr/src/googletest (tools/setup.sh test)" >&2; exit 1; }
    [ -f "$prefix/lib/cmake/GTest/GTestConfig.cmake" ] && return 0
    echo "== GoogleTest for $(basename "$toolchain" .cmake)"
    cmake -S /usr/src/googletest -B "$prefix.build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >/dev/null
    cmake --build "$prefix.build" --parallel "$jobs" >/dev/null
    cmake --install "$prefix.build" >/dev/null
}

# start_xvfb [WIDTHxHEIGHT]: a virtual X server (24-bit) on a display no other
# server holds, as DISPLAY; its process is xvfb_pid. stop_xvfb ends it (call
# it from the script's EXIT trap).
xvfb_pid=
start_xvfb() {
    local size=${1:-1280x1024} numbers
    numbers=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$numbers" 2>"$numbers.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$numbers" ] && break
        sleep 0.05
    done
    if [ ! -s "$numbers" ]; then
        echo "Xvfb did not start:" >&2
        cat "$numbers.log" >&2
        rm -f "$numbers" "$numbers.log"
        exit 2
    fi
    DISPLAY=:$(head -n1 "$numbers")
    export DISPLAY
    rm -f "$numbers" "$numbers.log"
}
stop_xvfb() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
    return 0
}
