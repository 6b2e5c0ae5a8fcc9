#!/usr/bin/python3
"""A box asked for while a modal box waits, in headless Chromium: the page
suspends one call at a time, so a message box inside a box blocks the
browser's way (its alert) and a second modal window is refused with the
error report; the page behind an open box takes no input.

    nesting_test.py PROGRAM_DIR [unittest arguments]

PROGRAM_DIR holds zintaro_dom_nesting.js and .wasm (tests/dom/modal_nesting.cpp).
"""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, watchdog  # noqa: E402

PROGRAM_DIR = None
READY = "return !!document.getElementById('main.open')"


class NestingTest(unittest.TestCase):
    def test_boxes_inside_a_modal_box(self):
        with Browser(PROGRAM_DIR, program="zintaro_dom_nesting") as b:
            b.load(ready=READY)
            result = "return document.getElementById('main.result').textContent"
            b.click("main.open")
            b.wait(lambda: b.shown("box"), "the modal box")
            self.assertEqual(b.focused(), "box.ok")
            # The window behind takes no input while the box is up: neither the
            # pointer nor a script's click reaches its button.
            b.click("main.open")
            b.script("document.getElementById('main.open').click()")
            self.assertIsNone(self.alert_text(b))
            self.assertEqual(b.script("return ZDom.modals.length"), 1)
            # rows: (button, the alert's text, the result written after it)
            rows = [("box.warn", "Caption\n\nNested", "warned"),
                    ("box.again", "Nesting\n\nCannot show a modal window while another one is open.",
                     "warned")]
            for button, alert, written in rows:
                with self.subTest(button=button):
                    b.click(button)
                    shown = b.wait(lambda: self.alert_text(b), "the blocking alert")
                    self.assertEqual(shown, alert)
                    b.driver.switch_to.alert.accept()
                    self.assertEqual(b.script(result), written)
                    self.assertTrue(b.shown("box"))
            b.click("box.ok")
            b.wait(lambda: b.script(result) == "result 1", "the box's result")
            self.assertFalse(b.shown("box"))
            self.assertEqual(b.errors(), [])

    @staticmethod
    def alert_text(b):
        try:
            return b.driver.switch_to.alert.text
        except Exception:  # no alert yet
            return None


def main(argv):
    global PROGRAM_DIR
    if len(argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    PROGRAM_DIR = argv[1]
    watchdog(int(os.environ.get("ZINTARO_BROWSER_SECONDS", "120")), "nesting_test.py")
    program = unittest.main(argv=[argv[0], "-v", *argv[2:]], exit=False)
    return 0 if program.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
