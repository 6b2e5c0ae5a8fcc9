#!/usr/bin/env bash
# The native build forced to the software extended type: its whole core suite
# must pass, and its batch output must equal the x87 build's byte for byte.
#
#   tools/soft_build.sh [native x87 zintaro-convert]
# The reference defaults to build/test/cli/zintaro-convert (the main test
# build); without it one is built in build/soft-ref.
set -euo pipefail
source "$(dirname "$0")/lib/prelude.sh"

reference=$(native_reference "${1:-}")

echo "== soft build, its core and cli tests"
workflow soft

echo "== soft batch output against the x87 build"
tools/compare_batch.sh "$reference" build/soft/cli/zintaro-convert
