#!/usr/bin/env bash
# Installs what is missing, builds Zintaro and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh run
source tools/lib/prelude.sh
workflow run
exec build/run/app/zintaro "$@"
