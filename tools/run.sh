#!/usr/bin/env bash
# Installs what is missing, builds Zintaro and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh run
source tools/prelude.sh
configure run
cmake --build build/run --parallel "$(nproc 2>/dev/null || echo 2)" --target zintaro
exec build/run/app/zintaro "$@"
