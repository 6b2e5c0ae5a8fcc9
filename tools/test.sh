#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the main
# build and its suite first, so that a failing unit test shows in minutes,
# then the stages on that build's binaries, then the long stages, each with a
# build of its own (all but the two browser-edition builds compile through
# one ccache, build/ccache).
# Stops at the first failure; ends with the time each stage took.
#
# A new stage is a line "stage NAME COMMAND..." in the numbered section it
# belongs to; its build is a preset of CMakePresets.json, and COMMAND is
# "workflow PRESET" where configuring, building and testing is all it does.
set -euo pipefail
source "$(dirname "$0")/lib/prelude.sh"
mkdir -p build

summary=()
current=
stage() {
    local name=$1 start=$SECONDS
    shift
    current=$name
    echo "=== $name"
    "$@"
    summary+=("$(printf '%-28s %4d s' "$name" $((SECONDS - start)))")
    current=
}
# The times so far, also when a stage fails.
root_pid=
report() {
    # The Debian root, if it is still being made.
    if [ -n "$root_pid" ]; then kill -- -"$root_pid" 2>/dev/null || true; fi
    [ ${#summary[@]} -gt 0 ] && printf '%s\n' "${summary[@]}"
    [ -n "$current" ] && echo "FAILED: $current"
    return 0
}
trap report EXIT

main_build() {
    configure ci
    cmake --build --preset ci
}

stage "set-up" tools/setup.sh test
# The fresh Debian that the package stage installs into is made meanwhile,
# in the background: it waits mostly on the archive.
setsid tools/lib/debian_root.sh >build/debian-root.log 2>&1 &
root_pid=$!

# 1. The main build and its suite first, so that a failing unit test shows
#    within minutes. Whatever follows reuses this tree where it can.
stage "format" tools/check_format.sh
stage "main build" main_build
stage "main suite" ctest --preset ci --parallel "$jobs"

# 2. On the main build's own binaries: the window tests on a real X server,
#    and both Debian packages, checked, installed and run on this machine and
#    on a fresh minimal Debian.
stage "window tests under openbox" tools/wm_tests.sh build/test
stage "packages" tools/package.sh build/test
root_pid=

# 3. The same digits on every processor: the software extended type (a build
#    the memory check reuses), an aarch64 cross build and a big-endian s390x
#    one under qemu, each compared byte for byte with the main build's batch
#    output.
stage "software extended type" tools/soft_build.sh build/test/cli/zintaro-convert
stage "aarch64 under qemu" tools/cross_aarch64.sh build/test/cli/zintaro-convert
stage "s390x under qemu" tools/cross_s390x.sh build/test/cli/zintaro-convert

# 4. The Windows executables: tests under wine, batch output compared, the
#    ZIP.
stage "Windows under wine" tools/windows.sh build/test/cli/zintaro-convert

# 5. The browser edition: the core under node, its batch output against the
#    native build's, the JavaScript interface, the site in headless Chromium;
#    then the window program as a web page there: real keys through
#    WebDriver, screenshots, modal boxes that never nest.
stage "browser edition" tools/web.sh build/test/cli/zintaro-convert
stage "page in Chromium" tools/web_browser.sh

# 6. Hardening: every fuzz target for FUZZ_SECONDS each (20 here; longer runs
#    by hand); the whole suite under AddressSanitizer and
#    UndefinedBehaviorSanitizer (the asan workflow preset: its test preset
#    runs the differential comparison of the two extended types on a tenth of
#    its cases, as many as memory and undefined behaviour need); the window
#    tests under valgrind's memcheck, on the software-type build of stage 3.
stage "fuzz" env FUZZ_SECONDS="${FUZZ_SECONDS:-20}" tools/fuzz.sh
stage "sanitizers" workflow asan
stage "memcheck" tools/valgrind.sh

echo "=== every stage passed"
