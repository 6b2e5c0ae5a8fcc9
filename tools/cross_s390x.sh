#!/usr/bin/env bash
# Proof that the digits do not depend on the byte order: cross-builds
# zintaro-convert for s390x, a big-endian processor (where the extended type
# is the software one), and compares its batch output under qemu-user with
# the native x87 build, byte for byte. The core's tests run on aarch64 in
# tools/cross_aarch64.sh; here the batch lines exercise what the byte order
# can change, the digits written a word at a time.
#
#   tools/cross_s390x.sh [native zintaro-convert]
# The native reference defaults to build/test/cli/zintaro-convert (the main
# test build); without it one is built in build/soft-ref.
set -euo pipefail
source "$(dirname "$0")/lib/prelude.sh"

need cross_s390x.sh s390x-linux-gnu-g++ qemu-s390x
reference=$(native_reference "${1:-}")

echo "== s390x build"
workflow s390x

echo "== s390x batch output against the native x87 build"
tools/compare_batch.sh "$reference" "qemu-s390x -L /usr/s390x-linux-gnu build/s390x/cli/zintaro-convert"
