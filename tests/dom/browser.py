"""The page in headless Chromium, driven through WebDriver: a local server
for the build's page, a fresh browser profile, and nothing that reaches
beyond 127.0.0.1.

    with Browser(page_dir) as browser:
        browser.load()
        browser.value("v_out")  -> "0.00791519434628975"

Every wait has a deadline, and the whole run a watchdog: a test that would
block fails with a message instead.
"""
import functools
import http.server
import os
import shutil
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.common.exceptions import UnexpectedAlertPresentException, WebDriverException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

CHROMIUM = os.environ.get("ZINTARO_CHROMIUM", "/usr/bin/chromium")
CHROMEDRIVER = os.environ.get("ZINTARO_CHROMEDRIVER", "/usr/bin/chromedriver")
PAGE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "page.html")


def watchdog(seconds, what):
    """Ends the process with a message once `seconds` have passed."""
    def expire():
        print(f"{what}: still running after {seconds} s, stopped", file=sys.stderr, flush=True)
        os._exit(3)
    timer = threading.Timer(seconds, expire)
    timer.daemon = True
    timer.start()
    return timer


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def log_message(self, *args):
        pass


MAIN_WINDOW = "meas_form"


def element_id(name):
    """A control's element: "v_in" is the main window's, "AboutBox.Edit1" names its window."""
    return name if "." in name or name[0].isupper() or name in (MAIN_WINDOW, "main", "box") \
        or name.startswith("zdom-") else MAIN_WINDOW + "." + name


class Browser:
    """A page server on 127.0.0.1 and one headless Chromium for a test run."""

    def __init__(self, page_dir, program="zintaro", prefs=None):
        self.page_dir = page_dir
        self.program = program
        self.prefs = prefs

    def __enter__(self):
        for path in (CHROMIUM, CHROMEDRIVER):
            if not os.path.exists(path):
                raise RuntimeError(f"{path} is missing (tools/setup.sh test)")
        files = [self.program + ".js", self.program + ".wasm"]
        for name in files:
            if not os.path.exists(os.path.join(self.page_dir, name)):
                raise RuntimeError(f"{self.page_dir}/{name} is missing: build the page first")
        self.served = tempfile.mkdtemp(prefix="zintaro-page-")
        for name in files:
            shutil.copy(os.path.join(self.page_dir, name), self.served)
        with open(PAGE, encoding="utf-8") as f:
            page = f.read().replace('src="zintaro.js"', f'src="{self.program}.js"')
        with open(os.path.join(self.served, "index.html"), "w", encoding="utf-8") as f:
            f.write(page)
        handler = functools.partial(QuietHandler, directory=self.served)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.base = f"http://127.0.0.1:{self.server.server_address[1]}/"
        self.profile = tempfile.mkdtemp(prefix="zintaro-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        arguments = [
            "--headless=new", "--disable-background-networking", "--disable-component-update",
            "--disable-sync", "--no-first-run", "--disable-quic", "--disable-extensions",
            "--disable-default-apps", "--no-default-browser-check", "--disable-gpu",
            "--window-size=800,600", f"--user-data-dir={self.profile}",
            # Every name but the local one fails to resolve: nothing leaves the machine.
            "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
        ]
        if os.geteuid() == 0:
            arguments.append("--no-sandbox")
        for argument in arguments:
            options.add_argument(argument)
        if self.prefs:
            options.add_experimental_option("prefs", self.prefs)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        # An alert stays for the test to read and answer.
        options.set_capability("unhandledPromptBehavior", "ignore")
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        self.driver.set_page_load_timeout(30)
        self.driver.set_script_timeout(30)
        return self

    def __exit__(self, *exc):
        try:
            self.driver.quit()
        finally:
            self.server.shutdown()
            self.server.server_close()
            shutil.rmtree(self.profile, ignore_errors=True)
            shutil.rmtree(self.served, ignore_errors=True)

    # The page

    def load(self, before=None, ready="return !!document.getElementById('meas_form.v_out') "
                                      "&& document.getElementById('meas_form.v_out').value !== '0'"):
        """A fresh page; `before` is a script run before the page's own, and
        `ready` one that is true once the page has started (the main window's
        first result)."""
        if before:
            self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": before})
        self.driver.get(self.base + "index.html")
        self.wait(lambda: self.script(ready), "the page to start")

    def script(self, source, *args):
        return self.driver.execute_script(source, *args)

    def wait(self, condition, what, seconds=10):
        deadline = time.monotonic() + seconds
        while True:
            result = condition()
            if result:
                return result
            if time.monotonic() > deadline:
                raise AssertionError(f"timed out after {seconds} s waiting for {what}")
            time.sleep(0.02)

    def errors(self):
        """The page's script errors so far."""
        return [entry["message"] for entry in self.driver.get_log("browser")
                if entry["level"] == "SEVERE" and "favicon" not in entry["message"]]

    # What the page shows

    def value(self, name):
        return self.script("const e = document.getElementById(arguments[0]);"
                           "return e.tagName === 'SELECT' ? (e.selectedIndex < 0 ? '' : "
                           "e.options[e.selectedIndex].text) : e.value;", element_id(name))

    def focused(self):
        focused = self.script("return document.activeElement ? document.activeElement.id : ''")
        return focused.removeprefix("meas_form.")

    def enabled(self, name):
        return self.script("return !document.getElementById(arguments[0]).disabled", element_id(name))

    def selection(self, name):
        return self.script("const e = document.getElementById(arguments[0]);"
                           "return [e.selectionStart, e.selectionEnd];", element_id(name))

    def shown(self, name):
        return self.script("const e = document.getElementById(arguments[0]);"
                           "return !!e && !e.hidden && (e.tagName !== 'DIALOG' || e.open);",
                           element_id(name))

    def message_box(self):
        """Caption and text of the open message box, None without one."""
        return self.script("const box = document.querySelector('dialog.zdom-message[open]');"
                           "return box ? [box.querySelector('.zdom-caption span').textContent,"
                           " box.querySelector('.zdom-text').textContent] : null;")

    # Real keys and clicks

    def keys(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()

    def alt(self, letter):
        ActionChains(self.driver).key_down(Keys.ALT).send_keys(letter).key_up(Keys.ALT).perform()

    def select_all(self):
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys("a").key_up(Keys.CONTROL).perform()

    def shift_tab(self):
        ActionChains(self.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()

    def click(self, name):
        element = self.driver.find_element("id", element_id(name))
        try:
            ActionChains(self.driver).move_to_element(element).click().perform()
        except UnexpectedAlertPresentException:
            pass  # the click opened an alert, which blocks the page until answered

    def hover(self, name):
        element = self.driver.find_element("id", element_id(name))
        ActionChains(self.driver).move_to_element(element).perform()

    def focus(self, name):
        self.script("document.getElementById(arguments[0]).focus()", element_id(name))

    def screenshot(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        self.driver.save_screenshot(path)


__all__ = ["Browser", "Keys", "WebDriverException", "element_id", "watchdog"]
