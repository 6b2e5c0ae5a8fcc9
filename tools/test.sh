#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the main
# build and its suite first, so that a failing unit test shows in minutes,
# then the long stages, each with its own build. Stops at the first failure;
# ends with the time each stage took.
set -euo pipefail
source "$(dirname "$0")/prelude.sh"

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
report() {
    [ ${#summary[@]} -gt 0 ] && printf '%s\n' "${summary[@]}"
    [ -n "$current" ] && echo "FAILED: $current"
    return 0
}
trap report EXIT

main_build() {
    configure ci
    cmake --build build/test --parallel "$jobs"
}
main_suite() {
    ctest --test-dir build/test --output-on-failure --parallel "$jobs" --timeout 600
}

stage "set-up" tools/setup.sh test
stage "format" tools/check_format.sh
stage "main build" main_build
stage "main suite" main_suite
stage "window tests under openbox" tools/wm_tests.sh build/test
# Both Debian packages from the main build: lintian, installed, run, removed.
stage "packages" tools/package.sh build/test
# The same digits on every processor: the software extended type (a build
# the memory check reuses), an aarch64 cross build and a big-endian s390x
# one under qemu, each compared byte for byte with the main build's batch
# output.
stage "software extended type" tools/soft_build.sh build/test/cli/zintaro-convert
stage "aarch64 under qemu" tools/cross_aarch64.sh build/test/cli/zintaro-convert
stage "s390x under qemu" tools/cross_s390x.sh build/test/cli/zintaro-convert
# The Windows executables: tests under wine, batch output compared, the ZIP.
stage "Windows under wine" tools/windows.sh build/test/cli/zintaro-convert
# Hardening: every fuzz target for FUZZ_SECONDS (20 here; longer runs by
# hand) each, the whole suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, the window tests under valgrind's memcheck (on
# the software-type build of the stage above).
stage "fuzz" env FUZZ_SECONDS="${FUZZ_SECONDS:-20}" tools/fuzz.sh
stage "sanitizers" tools/asan.sh
stage "memcheck" tools/valgrind.sh
# The browser edition: the core under node, its batch output against the
# native build's, the JavaScript interface, the site in headless Chromium.
stage "browser edition" tools/web.sh build/test/cli/zintaro-convert
# The window program as a web page in headless Chromium: real keys through
# WebDriver, screenshots, modal boxes that never nest.
stage "page in Chromium" tools/web_browser.sh
# --- further stages go here ---

echo "=== every stage passed"
