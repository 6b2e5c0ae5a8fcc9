#!/usr/bin/python3
"""Loads the static site from its ZIP in headless Chromium, served on
127.0.0.1 only: the page must convert, its service worker must take over,
Chromium must find it installable, and with the server gone a reload must
still convert (offline).

    /usr/bin/python3 tests/web/site_test.py zintaro-3.0-web.zip

Debian's selenium is for /usr/bin/python3. Without the window program's page
module the page is the plain form on the converter module; with it, the
page module's own tests check the forms, and this one checks what the site
adds (the worker, the manifest, offline loading)."""
import contextlib
import functools
import http.server
import sys
import tempfile
import threading
import zipfile

from selenium import webdriver
from selenium.common.exceptions import TimeoutException, WebDriverException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import Select, WebDriverWait

WAIT = 20  # seconds for any one step; a step that takes longer fails the test


class Quiet(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".webmanifest": "application/manifest+json"}

    def log_message(self, *args):
        pass


@contextlib.contextmanager
def served(zip_path):
    """The site unpacked from its ZIP and served on 127.0.0.1: (server, address)."""
    with tempfile.TemporaryDirectory() as folder:
        with zipfile.ZipFile(zip_path) as site:
            site.extractall(folder)
            top = site.namelist()[0].split("/")[0]
        server = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(Quiet, directory=f"{folder}/{top}"))
        threading.Thread(target=server.serve_forever, daemon=True).start()
        try:
            yield server, f"http://127.0.0.1:{server.server_address[1]}/"
        finally:
            server.shutdown()
            server.server_close()


def browser():
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--disable-default-apps",
                 # Nothing beyond this machine: every other name fails to resolve.
                 "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1"):
        options.add_argument(flag)
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def wait(driver, what, condition):
    try:
        return WebDriverWait(driver, WAIT).until(lambda d: condition(d))
    except TimeoutException:
        failure = driver.find_elements(By.ID, "status")
        shown = failure[0].text if failure else "nothing shown"
        raise AssertionError(f"{what}: not within {WAIT} s (the page says: {shown})") from None


def has_page_module(driver):
    return driver.execute_script("return typeof pageModule !== 'undefined' && pageModule")


def check_converts(driver, failures):
    """The Linear row of the desktop's example: 1 archine is 0.77755905511811 yards."""
    if has_page_module(driver):
        wait(driver, "the page module", lambda d: not d.find_elements(By.ID, "status")
             and d.execute_script("return document.body.children.length") > 3)
        return
    wait(driver, "the form", lambda d: d.find_element(By.ID, "converter").is_displayed())
    Select(driver.find_element(By.ID, "measure")).select_by_index(3)
    Select(driver.find_element(By.ID, "to")).select_by_index(33)
    first = Select(driver.find_element(By.ID, "from")).options[0].text
    if "аршин" not in first:
        failures.append(f"the first Linear unit reads {first!r}, not the archine with its Cyrillic name")
    field = driver.find_element(By.ID, "value")
    field.clear()
    field.send_keys("1")
    result = wait(driver, "a result", lambda d: d.find_element(By.ID, "result").text)
    if result != "0.77755905511811":
        failures.append(f"1 archine in the 34th unit gave {result!r}, not 0.77755905511811")
    field.send_keys("x")
    result = wait(driver, "Error!", lambda d: d.find_element(By.ID, "result").text == "Error!")


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    failures = []
    with served(sys.argv[1]) as (server, url):
        driver = browser()
        try:
            driver.set_page_load_timeout(WAIT)
            driver.set_script_timeout(WAIT)
            driver.get(url)
            check_converts(driver, failures)
            # The worker has cached the site once it controls the page.
            driver.execute_async_script(
                "const done = arguments[0];"
                "navigator.serviceWorker.ready.then(() => navigator.serviceWorker.controller"
                " ? done() : navigator.serviceWorker.addEventListener('controllerchange', done));")
            errors = driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})
            if errors.get("installabilityErrors"):
                failures.append(f"not installable: {errors['installabilityErrors']}")
            manifest = driver.execute_cdp_cmd("Page.getAppManifest", {})
            if manifest.get("errors"):
                failures.append(f"manifest errors: {manifest['errors']}")

            server.shutdown()
            server.server_close()
            driver.get(url)
            check_converts(driver, failures)
        except (AssertionError, WebDriverException) as error:
            failures.append((getattr(error, "msg", None) or str(error)).strip())
        finally:
            driver.quit()
    if failures:
        print("site test FAILED:\n  " + "\n  ".join(failures), file=sys.stderr)
        return 1
    print("site: converts, installable, and converts again offline")
    return 0


if __name__ == "__main__":
    sys.exit(main())
