#!/usr/bin/env bash
# Runs one Windows program under wine in the prefix that tools/wine_env.sh
# prepared: CTest's cross-compiling emulator for the mingw build.
#   tools/wine_run.sh PROGRAM.exe [arguments...]
# wine64 is called directly: the wrapper in /usr/bin adds a "wine32 is
# missing" notice to every run's standard error.
set -euo pipefail
if [ -z "${WINEPREFIX:-}" ] || [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "wine_run.sh: no prepared WINEPREFIX; run under tools/wine_env.sh" >&2
    exit 125
fi
exec /usr/lib/wine/wine64 "$@"
