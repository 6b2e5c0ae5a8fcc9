#!/usr/bin/python3
"""Times the site in headless Chromium from navigation to the first result
(the page's 'zintaro-first-result' performance mark), each run in a fresh
browser with an empty cache, served on 127.0.0.1; prints the median.

    /usr/bin/python3 tools/bench_web_page.py zintaro-3.0-web.zip [runs]
"""
import os
import statistics
import sys

from selenium.webdriver.support.ui import WebDriverWait

# The site test's server and browser, so that both start the page alike.
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "web"))
from site_test import WAIT, browser, served  # noqa: E402

MARK = ("const m = performance.getEntriesByName('zintaro-first-result');"
        "return m.length ? m[0].startTime : null;")


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    runs = int(sys.argv[2]) if len(sys.argv) == 3 else 10
    times = []
    with served(sys.argv[1]) as (_, url):
        for _ in range(runs):
            driver = browser()
            try:
                driver.get(url)
                times.append(WebDriverWait(driver, WAIT).until(lambda d: d.execute_script(MARK)))
            finally:
                driver.quit()
    print(f"load to first result, {runs} runs: median {statistics.median(times):.1f} ms "
          f"(min {min(times):.1f}, max {max(times):.1f})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
