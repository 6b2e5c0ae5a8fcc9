#!/usr/bin/python3
"""The shared form suite (tests/forms/) on the page toolkit: its GoogleTest
program in headless Chromium, its output passed on, its verdict the run's.

    forms_test.py PROGRAM_DIR

PROGRAM_DIR holds zintaro_forms_test.js and .wasm.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, watchdog  # noqa: E402

# Left out on the page, and why:
# - AltF4ClosesTheWindowAndOnlyTheBoxWhileItIsUp: a browser keeps Alt+F4 for
#   itself, and a modal box can suspend only a call that the browser's event
#   loop made, not one the running test makes through the driver (the page
#   tests show the box's loop with real keys).
# - the tests of a box that comes up inside a key or click of the driver
#   (the range warning, the overflow report, the About box), for the same
#   reason.
LEFT_OUT = [
    "MainForm.AltF4ClosesTheWindowAndOnlyTheBoxWhileItIsUp",
    "MainForm.RangeWarningComesBeforeTheResult",
    "MainForm.AboutLeavesEverythingAsItWas",
    "Actions/OverflowRows.*",
    "Lists/StepRows.*",
    "Buttons/ButtonRows.*/abt_*",
]

# GoogleTest's lines, gathered as the program prints them.
CAPTURE = """
window.formsOutput = [];
window.Module = { print: line => formsOutput.push(line), printErr: line => formsOutput.push(line),
                  arguments: ['--gtest_filter=-%s'] };
""" % ":".join(LEFT_OUT)
DONE = "return formsOutput.some(line => /^\\[==========\\] \\d+ tests? from .* ran/.test(line))"


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    watchdog(int(os.environ.get("ZINTARO_BROWSER_SECONDS", "180")), "forms_test.py")
    with Browser(argv[1], program="zintaro_forms_test") as b:
        try:
            b.load(before=CAPTURE, ready="return true")
            b.wait(lambda: b.script(DONE), "the suite to finish", seconds=120)
        finally:
            output = b.script("return window.formsOutput || []")
            print("\n".join(output))
            errors = b.errors()
            if errors:
                print("page errors:", *errors, sep="\n  ", file=sys.stderr)
    failed = [line for line in output if line.startswith("[  FAILED  ]")]
    passed = any(line.startswith("[  PASSED  ]") for line in output)
    return 0 if passed and not failed and not errors else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
