#!/usr/bin/env bash
# The native build forced to the software extended type: its whole core suite
# must pass, and its batch output must equal the x87 build's byte for byte.
#
#   tools/soft_build.sh [native x87 zintaro-convert]
# The reference defaults to build/test/cli/zintaro-convert (the main test
# build); without it one is built in build/soft-ref.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4
werror=OFF
[ "${CI:-}" = true ] && werror=ON

reference=${1:-build/test/cli/zintaro-convert}
if [ ! -x "$reference" ]; then
    cmake -S . -B build/soft-ref -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZINTARO_GUI=OFF \
        -DBUILD_TESTING=OFF -DZINTARO_EXTENDED=x87 >/dev/null
    cmake --build build/soft-ref --target zintaro-convert --parallel "$jobs" >/dev/null
    reference=build/soft-ref/cli/zintaro-convert
fi

echo "== soft build"
cmake -S . -B build/soft -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZINTARO_GUI=OFF -DBUILD_TESTING=ON \
    -DZINTARO_EXTENDED=soft -DZINTARO_WERROR=$werror >/dev/null
cmake --build build/soft --parallel "$jobs"

echo "== soft build: core and cli tests"
ctest --test-dir build/soft --output-on-failure --parallel "$jobs" --timeout 600 -L 'core|cli'

echo "== soft batch output against the x87 build"
tools/compare_batch.sh "$reference" build/soft/cli/zintaro-convert
