#!/usr/bin/env bash
# The window program as a web page, in headless Chromium driven through
# WebDriver: the page build (preset web-page: the dom toolkit with
# emscripten), then its tests with real keys and pointer, screenshots of the
# page and the About box in build/web/page/screenshots, the modal-box
# nesting program, the shared form suite on the page's driver, and the site
# carrying the page, online and offline. Nothing reaches beyond 127.0.0.1; every wait has a
# deadline and each run a watchdog.
#   tools/web_browser.sh
set -euo pipefail
source "$(dirname "$0")/lib/prelude.sh"

need web_browser.sh emcc node /usr/bin/chromium /usr/bin/chromedriver
/usr/bin/python3 -c 'import selenium' 2>/dev/null \
    || { echo "web_browser.sh needs python3-selenium (tools/setup.sh test)" >&2; exit 1; }
# The linker's node scripts need Debian's acorn.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# GoogleTest built with emscripten, shared with the web preset's build.
cross_googletest "$PWD/cmake/emscripten.cmake" "$PWD/build/web/gtest-prefix" \
    -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=ON

configure web-page
cmake --build --preset web-page --parallel "$jobs"

shots=build/web/page/screenshots
rm -rf "$shots"
timeout 600 /usr/bin/python3 tests/dom/page_test.py build/web/page/app "$shots"
timeout 300 /usr/bin/python3 tests/dom/nesting_test.py build/web/page/tests/dom
# The shared form suite, through the page driver (tests/forms/dom/).
timeout 300 /usr/bin/python3 tests/dom/forms_test.py build/web/page/tests/forms
# The site with the page as its program: installable, and working offline.
timeout 300 /usr/bin/python3 tests/web/site_test.py build/web/page/web/zintaro-*-web.zip
echo "web_browser: screenshots in $shots"
