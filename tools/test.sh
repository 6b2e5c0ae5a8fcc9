#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. The run
# ends with CTest's summary of the main build.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh test
tools/check_format.sh

jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4

werror=OFF
[ "${CI:-}" = true ] && werror=ON

cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DZINTARO_WERROR=$werror
cmake --build build/test --parallel "$jobs"

# --- further stages (each its own build) go here ---
# The same digits on every processor: a build forced to the software extended
# type and an aarch64 cross build under qemu, both compared byte for byte
# with this build's batch output.
tools/soft_build.sh build/test/cli/zintaro-convert
tools/cross_aarch64.sh build/test/cli/zintaro-convert
# Hardening: every fuzz target for FUZZ_SECONDS (60) each, the whole suite
# under AddressSanitizer and UndefinedBehaviorSanitizer, the window tests
# under valgrind's memcheck.
tools/fuzz.sh
tools/asan.sh
tools/valgrind.sh

ctest --test-dir build/test --output-on-failure --parallel "$jobs" --timeout 600
