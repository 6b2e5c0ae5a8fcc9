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
source "$(dirname "$0")/prelude.sh"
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
cmake --build $out/tree --parallel "$jobs"

echo "== core suite under node"
ctest --test-dir $out/tree --output-on-failure --parallel "$jobs" --timeout 600

echo "== batch output of zintaro-convert.js against the native x87 build"
converter="node $out/tree/cli/zintaro-convert.js"
tools/compare_batch.sh "$reference" "$converter" 1000000

echo "== JavaScript interface from its npm package"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 tools/gen_extended_lines.py --units-from "$reference" 3000 >"$work/lines.tsv"
python3 tools/gen_batch_cases.py --units-from "$reference" 3000 >>"$work/lines.tsv"
node tools/web_api_test.js $out/tree/web/zintaro-3.0.0.tgz "$reference" "$work/lines.tsv"

echo "== the separator of the locale, through node's own number format"
for row in "de_DE.UTF-8 1,5" "C 1.5" "en_US.UTF-8 1.5" "xx_NOWHERE.UTF-8 1.5"; do
    read -r locale value <<<"$row"
    native=$(LC_ALL=$locale "$reference" Linear m cm "$value" 2>&1 || true)
    web=$(LC_ALL=$locale $converter Linear m cm "$value" 2>&1 || true)
    [ "$web" = 150 ] || { echo "LC_ALL=$locale: '$value' gave '$web', not 150" >&2; exit 1; }
    [ "$native" = "$web" ] || echo "note: LC_ALL=$locale natively gives '$native' (locale not installed?)"
done

echo "== the site in headless Chromium"
/usr/bin/python3 tools/web_site_test.py $out/tree/web/zintaro-3.0-web.zip

echo "== sizes"
python3 - $out/tree <<'PY'
import gzip, pathlib, sys, zipfile
tree = pathlib.Path(sys.argv[1])
files = [tree / "cli/zintaro-convert.js", tree / "cli/zintaro-convert.wasm"]
files += sorted((tree / "web/zintaro-3.0-web").glob("*.js")) + sorted((tree / "web/zintaro-3.0-web").glob("*.wasm"))
for f in files:
    data = f.read_bytes()
    print(f"{str(f.relative_to(tree)):44} {len(data):7} bytes, {len(gzip.compress(data, 9)):6} gzipped")
with zipfile.ZipFile(tree / "web/zintaro-3.0-web.zip") as site:
    total = sum(len(gzip.compress(site.read(n), 9)) for n in site.namelist() if not n.endswith("/"))
print(f"the site, every file gzipped: {total} bytes (aim: 150 KB)")
PY
