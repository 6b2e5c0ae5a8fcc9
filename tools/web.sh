#!/usr/bin/env bash
# The browser edition: builds the core, its tests, zintaro-convert.js, the
# JavaScript interface and the static site with emscripten (the web preset,
# in build/web), then runs the core suite under node, compares the batch
# output of zintaro-convert.js with the native x87 build on a million
# generated lines, tests the JavaScript interface from its npm package, and
# loads the site in headless Chromium, online and then offline.
#
#   tools/web.sh [native zintaro-convert]
# The native reference defaults to build/test/cli/zintaro-convert (the main
# test build); without it one is built in build/soft-ref.
set -euo pipefail
source "$(dirname "$0")/lib/prelude.sh"
root=$PWD

need web.sh emcc node npm /usr/bin/chromium /usr/bin/chromedriver
# Debian's emscripten runs node scripts that need Debian's acorn, which this
# node finds only here.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
reference=$(native_reference "${1:-}")
out=build/web
cross_googletest "$root/cmake/emscripten.cmake" "$root/$out/gtest-prefix" \
    -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=ON

echo "== WebAssembly build"
configure web
cmake --build --preset web --parallel "$jobs"

# Asyncify makes a module about 40 % larger and slower; only the page's
# modal boxes need it.
for module in $out/tree/cli/zintaro-convert.js $out/tree/web/zintaro-core.js; do
    if grep -q Asyncify "$module"; then
        echo "$module is linked with Asyncify, which only the page needs" >&2
        exit 1
    fi
done

echo "== core suite under node"
ctest --preset web --parallel "$jobs"

echo "== batch output of zintaro-convert.js against the native x87 build"
converter="node $out/tree/cli/zintaro-convert.js"
tools/compare_batch.sh "$reference" "$converter" 1000000

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "== zintaro-convert.js against the native build: output, messages and exit status"
# Malformed and hostile batch input: a NUL byte, bytes that are no UTF-8,
# CR LF, empty lines, bad fields, a line of a megabyte, no final newline.
python3 - "$work/hostile.tsv" <<'PY'
import sys
lines = [b"3\t0\t1\t1\x005", b"3\t0\t1\t\xff\xfe", b"3\t0\t1\t1.5\r", b"", b"3\t0", b"x\t0\t1\t1",
         b"3\t0\t99\t1", b"99999999999\t0\t1\t1", b"-1\t0\t1\t1", b"6\t0\t1\t1e4000",
         b"3\t0\t1\t" + b"9" * 1000000, b"3\t0\t1\t2"]
open(sys.argv[1], "wb").write(b"\n".join(lines))
PY
compare_runs() {
    local input=$1
    shift
    local status_native=0 status_web=0
    "$reference" "$@" <"$input" >"$work/native.out" 2>"$work/native.err" || status_native=$?
    $converter "$@" <"$input" >"$work/web.out" 2>"$work/web.err" || status_web=$?
    if [ $status_native -ne $status_web ] || ! cmp -s "$work/native.out" "$work/web.out" \
        || ! cmp -s "$work/native.err" "$work/web.err"; then
        echo "zintaro-convert.js $* differs: exit $status_web, native $status_native" >&2
        diff "$work/native.err" "$work/web.err" | head -5 >&2 || true
        exit 1
    fi
}
compare_runs "$work/hostile.tsv" --batch --decimal-mark .
compare_runs "$work/hostile.tsv" --batch --decimal-mark ,
sets=0
while read -r -a args; do
    compare_runs /dev/null "${args[@]}"
    sets=$((sets + 1))
done <<'CASES'
--version
--help
--list
--list Linear
--list Nowhere
--bogus
--decimal-mark
--decimal-mark ab Linear m cm 1
--decimal-mark , Linear m cm 1,5
Linear m cm abc
Linear m cm 1e5000
Temperature C F 1e4000
Linear m
m cm 1
--batch extra
--list --batch
CASES
echo "identical on malformed batch input and on $sets argument sets"

echo "== JavaScript interface from its npm package"
python3 tools/lib/gen_extended_lines.py --units-from "$reference" 3000 >"$work/lines.tsv"
python3 tools/lib/gen_batch_cases.py --units-from "$reference" 3000 >>"$work/lines.tsv"
# The package and the site are named by the version.
package=$(ls $out/tree/web/zintaro-*.tgz)
site=$(ls $out/tree/web/zintaro-*-web.zip)
node tests/web/api_test.js "$package" "$reference" "$work/lines.tsv"

echo "== the separator of the locale, through node's own number format"
for row in "de_DE.UTF-8 1,5" "C 1.5" "en_US.UTF-8 1.5" "xx_NOWHERE.UTF-8 1.5"; do
    read -r locale value <<<"$row"
    native=$(LC_ALL=$locale "$reference" Linear m cm "$value" 2>&1 || true)
    web=$(LC_ALL=$locale $converter Linear m cm "$value" 2>&1 || true)
    [ "$web" = 150 ] || { echo "LC_ALL=$locale: '$value' gave '$web', not 150" >&2; exit 1; }
    [ "$native" = "$web" ] || echo "note: LC_ALL=$locale natively gives '$native' (locale not installed?)"
done

echo "== the site in headless Chromium"
/usr/bin/python3 tests/web/site_test.py "$site"

echo "== sizes"
python3 - $out/tree "$site" <<'PY'
import gzip, pathlib, sys, zipfile
tree, site = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
folder = site.with_suffix("")
files = [tree / "cli/zintaro-convert.js", tree / "cli/zintaro-convert.wasm"]
files += sorted(folder.glob("*.js")) + sorted(folder.glob("*.wasm"))
for f in files:
    data = f.read_bytes()
    print(f"{str(f.relative_to(tree)):44} {len(data):7} bytes, {len(gzip.compress(data, 9)):6} gzipped")
with zipfile.ZipFile(site) as packed:
    total = sum(len(gzip.compress(packed.read(n), 9)) for n in packed.namelist() if not n.endswith("/"))
print(f"the site, every file gzipped: {total} bytes (aim: 150 KB)")
PY
