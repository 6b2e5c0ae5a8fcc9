# Sourced by the scripts of tools/: runs them from the project's root, and
# sets what every build shares. The configurations themselves are the presets
# of CMakePresets.json; whether warnings fail a build is the build's own
# decision (CI=true, see CMakeLists.txt).
#   jobs    parallel jobs: the processors, at most 4 (CI has 2); every
#           cmake --build takes it from CMAKE_BUILD_PARALLEL_LEVEL, a ctest
#           only where it is asked to (--parallel "$jobs")
#   workflow PRESET    cmake --workflow --preset PRESET: configure, build and,
#           where the preset has one, test, each $jobs at a time
#   configure PRESET [cmake arguments...]   configure a preset alone, quietly
cd "$(dirname "${BASH_SOURCE[0]}")/../.."

jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$jobs}

# Its tests in parallel too; a test command of a script's own stays serial
# unless it asks (windows of parallel window tests take each other's focus).
workflow() {
    CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$jobs} cmake --workflow --preset "$1"
}
configure() {
    local preset=$1
    shift
    cmake --preset "$preset" "$@" >/dev/null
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
        workflow x87-reference >/dev/null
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
