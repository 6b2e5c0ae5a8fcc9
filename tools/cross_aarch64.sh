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
source "$(dirname "$0")/lib/prelude.sh"
root=$PWD

need cross_aarch64.sh aarch64-linux-gnu-g++ qemu-aarch64
reference=$(native_reference "${1:-}")
out=build/aarch64
# No test uses GoogleMock.
cross_googletest "$root/cmake/aarch64-linux-gnu.cmake" "$root/$out/gtest-prefix" -DBUILD_GMOCK=OFF

echo "== aarch64 build, its tests under qemu"
workflow aarch64

echo "== aarch64 batch output against the native x87 build"
tools/compare_batch.sh "$reference" "qemu-aarch64 -L /usr/aarch64-linux-gnu $out/tree/cli/zintaro-convert"
