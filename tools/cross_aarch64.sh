#!/usr/bin/env bash
# Proof that another processor shows the same digits: cross-builds the core,
# its tests and zintaro-convert for aarch64 (where the extended type is the
# software one), runs the tests under qemu-user, and compares the batch output
# on a few hundred thousand generated lines with the native x87 build, byte
# for byte.
#
#   tools/cross_aarch64.sh [native zintaro-convert]
# The native reference defaults to build/test/cli/zintaro-convert (the main
# test build); without it one is built in build/soft-ref.
set -euo pipefail
source "$(dirname "$0")/prelude.sh"
root=$PWD

for tool in aarch64-linux-gnu-g++ qemu-aarch64; do
    command -v "$tool" >/dev/null || { echo "cross_aarch64.sh needs $tool (tools/setup.sh test)" >&2; exit 1; }
done
[ -f /usr/src/googletest/CMakeLists.txt ] || { echo "cross_aarch64.sh needs /usr/src/googletest (googletest)" >&2; exit 1; }

reference=${1:-build/test/cli/zintaro-convert}
if [ ! -x "$reference" ]; then
    configure x87-reference
    cmake --build build/soft-ref --target zintaro-convert --parallel "$jobs" >/dev/null
    reference=build/soft-ref/cli/zintaro-convert
fi

toolchain=$root/cmake/aarch64-linux-gnu.cmake
out=build/aarch64
gtest_prefix=$root/$out/gtest-prefix

# GoogleTest for aarch64, from Debian's sources, once.
if [ ! -f "$gtest_prefix/lib/cmake/GTest/GTestConfig.cmake" ]; then
    echo "== GoogleTest for aarch64"
    cmake -S /usr/src/googletest -B $out/googletest -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$gtest_prefix" >/dev/null
    cmake --build $out/googletest --parallel "$jobs" >/dev/null
    cmake --install $out/googletest >/dev/null
fi

echo "== aarch64 build"
configure aarch64
cmake --build $out/tree --parallel "$jobs"

echo "== aarch64 tests under qemu"
ctest --test-dir $out/tree --output-on-failure --parallel "$jobs" --timeout 600

echo "== aarch64 batch output against the native x87 build"
tools/compare_batch.sh "$reference" "qemu-aarch64 -L /usr/aarch64-linux-gnu $out/tree/cli/zintaro-convert"
