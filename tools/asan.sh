#!/usr/bin/env bash
# The whole test suite, window tests included, built with AddressSanitizer
# and UndefinedBehaviorSanitizer in build/asan and run by CTest. Any report
# fails the run: nothing recovers, leaks included.
set -euo pipefail
source "$(dirname "$0")/prelude.sh"

build=build/asan
configure asan
cmake --build "$build" --parallel "$jobs"

# Leaks are reported too; the window tests need no suppressions.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The differential comparison of the two extended types runs its full two
# million cases an operation in the main suite; here it looks for memory and
# undefined behaviour, which a tenth of them exercises as well, at a tenth of
# the sanitizers' cost.
export ZINTARO_DIFF_CASES=${ZINTARO_DIFF_CASES:-200000}
ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --timeout 600
