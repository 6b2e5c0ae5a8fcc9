#!/usr/bin/env bash
# The Windows build: cross-builds the executables and their tests for 64-bit
# Windows with mingw-w64, runs the core and converter tests under wine
# through CTest's emulator (the import-table check among them: system DLLs
# only), compares the batch output on a million generated lines with the
# native x87 build byte for byte, packs the ZIP, whose converter must run
# on its own, and builds the MSI, which tools/msi_test.sh installs,
# upgrades and uninstalls in a fresh prefix.
#
#   tools/windows.sh [native zintaro-convert]
# The native reference defaults to build/test/cli/zintaro-convert (the main
# test build); without it one is built in build/soft-ref. The ZIP and the
# MSI end up in build/mingw/packages/.
set -euo pipefail
source "$(dirname "$0")/lib/prelude.sh"
root=$PWD

need windows.sh x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-objdump /usr/lib/wine/wine64 wixl msibuild
reference=$(native_reference "${1:-}")
tree=build/mingw
# No test uses GoogleMock.
cross_googletest "$root/cmake/x86_64-w64-mingw32.cmake" "$root/build/mingw-gtest/prefix" -DBUILD_GMOCK=OFF

echo "== Windows build (at ${SECONDS} s)"
configure mingw
cmake --build --preset mingw

# One prefix for the whole stage, stopped and removed however it ends.
trap wine_env_stop EXIT
source tools/wine_env.sh null

echo "== Windows tests under wine (at ${SECONDS} s)"
ctest --preset mingw --parallel "$jobs"

echo "== Windows batch output against the native x87 build (at ${SECONDS} s)"
tools/compare_batch.sh "$reference" "tools/wine_run.sh $tree/cli/zintaro-convert.exe" 1000000

echo "== Windows ZIP (at ${SECONDS} s)"
rm -rf $tree/packages
(cd $tree && cpack -B packages >/dev/null)
zip=$(ls $tree/packages/zintaro-*-win64.zip)
unpacked=$(mktemp -d)
trap 'wine_env_stop; rm -rf "$unpacked"' EXIT
python3 -m zipfile -e "$zip" "$unpacked"
folder=$(basename "$zip" .zip)
expected="LICENSE.txt README.md zintaro-convert.exe"
[ -f $tree/app/zintaro.exe ] && expected="$expected zintaro.exe"
found=$(cd "$unpacked/$folder" && ls | sort | tr '\n' ' ')
if [ "$found" != "$expected " ]; then
    echo "the ZIP holds '$found', not '$expected '" >&2
    exit 1
fi
# The stripped converter, alone in its folder, still gives the digits.
answer=$(tools/wine_run.sh "$unpacked/$folder/zintaro-convert.exe" --decimal-mark . 3 21 11 1)
if [ "$answer" != "3.28083989501312" ]; then
    echo "the ZIP's converter answered '$answer'" >&2
    exit 1
fi
echo "$zip: $(stat -c %s "$zip") bytes (stage: ${SECONDS} s)"
for exe in "$unpacked/$folder"/*.exe; do
    echo "  $(basename "$exe"): $(stat -c %s "$exe") bytes"
done

echo "== Windows installer (at ${SECONDS} s)"
cmake --build $tree --target msi >/dev/null
tools/msi_test.sh $tree
echo "(stage: ${SECONDS} s)"
