#!/usr/bin/python3
"""The main window and the About box in headless Chromium, with real key
and pointer events through WebDriver.

    page_test.py PAGE_DIR [SCREENSHOT_DIR] [unittest arguments]

PAGE_DIR holds the build's zintaro.js and zintaro.wasm. The expected
results and places are those every toolkit's window tests share
(tests/support/window_cases.h).
"""
import os
import re
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, Keys, element_id, watchdog  # noqa: E402

CASES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support", "window_cases.h")
PAGE_DIR = None
SHOTS = None


def read_cases():
    """MeasureCases, MainWindowControls and MainWindowTabOrder of the shared header."""
    with open(CASES, encoding="utf-8") as f:
        text = f.read()
    measures = [(int(m[0]), m[1], m[2], m[3], m[4]) for m in re.findall(
        r'\{\s*(\d+),\s*"([^"]*)",\s*"([^"]*)",\s*"([^"]*)",\s*"([^"]*)"\s*\}', text)]
    places = [(m[0], *map(int, m[1:])) for m in re.findall(
        r'\{\s*"(\w+)",\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)\s*\}', text)]
    order = re.search(r'MainWindowTabOrder\s*=\s*"([^"]*)"', text).group(1).split()
    if len(measures) != 10 or not places or not order:
        raise RuntimeError(f"{CASES}: the shared cases could not be read")
    return measures, places, order


MEASURES, PLACES, TAB_ORDER = read_cases()
MAIL_SUBJECT = "?Subject=Zintaro 3.0"

# Records every address the page hands to the browser's opener: the text,
# the target and whether the user's click was still active.
RECORD_OPENS = """
window.zintaroOpened = [];
HTMLAnchorElement.prototype.click = function () {
    window.zintaroOpened.push({ href: this.getAttribute('href'), target: this.target,
        rel: this.rel, active: navigator.userActivation.isActive });
};
"""


class PageTest(unittest.TestCase):
    browser = None

    @classmethod
    def setUpClass(cls):
        cls.browser = Browser(PAGE_DIR).__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.browser.__exit__(None, None, None)

    def setUp(self):
        self.b = self.browser
        self.b.load(before=RECORD_OPENS)

    def tearDown(self):
        self.assertEqual(self.b.errors(), [])

    def choose_measure(self, index):
        """Home, then one Down per step, on the closed list: real keys."""
        self.b.focus("meas")
        self.b.keys(Keys.HOME, *[Keys.ARROW_DOWN] * index)

    def test_opens_with_the_first_result_and_the_focus_on_meas(self):
        b = self.b
        self.assertEqual([b.value(n) for n in ("meas", "m_in", "m_out", "v_in", "v_out")],
                         ["Cubic", "barrel, bulk", "rod", "1", MEASURES[0][4]])
        self.assertEqual(b.focused(), "meas")
        self.assertEqual(b.script("return document.title"), "Zintaro")
        self.assertEqual(b.script("return document.querySelector('#meas_form .zdom-caption span')"
                                  ".textContent"), "Zintaro v3.0")
        self.assertEqual(b.script("return document.getElementById('meas_form.m_in').length"), 18)

    def test_controls_sit_at_their_design_places(self):
        b = self.b
        scale = float(b.script("return getComputedStyle(document.documentElement)"
                               ".getPropertyValue('--zs')"))
        got = b.script("""
            const client = document.querySelector('#meas_form .zdom-client').getBoundingClientRect();
            return arguments[0].map(name => {
                const r = document.getElementById('meas_form.' + name).getBoundingClientRect();
                return [name, r.left - client.left, r.top - client.top, r.width, r.height];
            });""", [p[0] for p in PLACES])
        for (name, *design), (_, *page) in zip(PLACES, got):
            with self.subTest(control=name):
                self.assertEqual([round(v, 1) for v in page], [round(v * scale, 1) for v in design])
        # The window's outer size, frame included, and the title's shadow: the
        # black copy one pixel right and two down of the yellow one.
        size = b.script("const r = document.getElementById('meas_form').getBoundingClientRect();"
                        "return [r.width, r.height]")
        self.assertEqual([round(v) for v in size], [round(303 * scale), round(210 * scale)])
        shadow = b.script("""const at = name => document.getElementById('meas_form.' + name)
                                 .getBoundingClientRect();
                             return [at('Label1').left - at('Label2').left,
                                     at('Label1').top - at('Label2').top]""")
        self.assertEqual([round(v / scale) for v in shadow], [1, 2])

    def test_about_box_client_area_and_its_first_showing_centred(self):
        b = self.b
        b.alt("a")
        b.wait(lambda: b.shown("AboutBox"), "the About box")
        scale = float(b.script("return getComputedStyle(document.documentElement)"
                               ".getPropertyValue('--zs')"))
        client, box, page = b.script("""
            const rect = e => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; };
            const box = document.getElementById('AboutBox');
            return [rect(box.querySelector('.zdom-client')), rect(box),
                    [document.documentElement.clientWidth, document.documentElement.clientHeight]];""")
        self.assertEqual([round(v) for v in client[2:]], [round(298 * scale), round(202 * scale)])
        self.assertEqual([round(box[0]), round(box[1])],
                         [(page[0] - round(box[2])) // 2, (page[1] - round(box[3])) // 2])

    def test_the_program_icon_on_the_caption_and_in_the_about_box(self):
        """The program names its pictures by the files the page's copies are made from."""
        b = self.b
        icon = b.script("return ZDom.pictures['zintaro.xpm'] || ''")
        self.assertTrue(icon.startswith("data:image/png;base64,"), icon[:40])
        self.assertEqual(b.script("return document.getElementById('meas_form').zdomIcon.src"), icon)
        b.alt("a")
        b.wait(lambda: b.shown("AboutBox"), "the About box")
        self.assertEqual(
            b.script("return document.getElementById('AboutBox.ProgramIcon').src"), icon)

    def test_each_measure_by_keys_gives_its_units_and_result(self):
        for index, name, in_unit, out_unit, result in MEASURES:
            with self.subTest(measure=name):
                self.choose_measure(index)
                self.assertEqual([self.b.value(n) for n in ("meas", "m_in", "m_out", "v_out")],
                                 [name, in_unit, out_unit, result])

    def test_a_letter_steps_the_list_to_the_next_item_with_it_round_from_the_end(self):
        b = self.b
        b.focus("meas")
        seen = []
        for _ in range(4):
            b.keys("w")
            seen.append(b.value("meas"))
        self.assertEqual(seen, ["Weight [Avoirdupois]", "Weight [Troy]", "Weight [Apothecaries']",
                                "Weight [Avoirdupois]"])
        # Each letter was a choice: the units are the measure's, converted.
        self.assertEqual([b.value("m_in"), b.value("v_out")], [MEASURES[7][2], MEASURES[7][4]])
        b.keys("q")  # no item starts with it: nothing moves
        self.assertEqual(b.value("meas"), "Weight [Avoirdupois]")

    def test_stepping_m_out_converts_once_per_step(self):
        b = self.b
        self.choose_measure(3)  # Linear
        b.focus("m_out")
        # Count the conversions: each one ends by selecting the whole input text.
        b.script("""window.conversions = 0;
            const input = document.getElementById('meas_form.v_in');
            const select = input.setSelectionRange;
            input.setSelectionRange = function (...range) {
                ++window.conversions;
                return select.apply(this, range);
            };""")
        b.keys(Keys.ARROW_UP, Keys.ARROW_UP, Keys.ARROW_DOWN)
        b.wait(lambda: b.script("return window.conversions") >= 3, "three conversions")
        time.sleep(0.1)
        self.assertEqual(b.script("return window.conversions"), 3)
        self.assertEqual(b.script("return document.getElementById('meas_form.m_out').selectedIndex"), 32)

    def test_typing_converts_nothing_until_enter(self):
        b = self.b
        b.focus("v_in")
        b.keys("2")
        self.assertEqual(b.value("v_in"), "2")  # entered by keys: "1" was selected, typed over
        self.assertEqual(b.value("v_out"), MEASURES[0][4])
        b.keys(Keys.ENTER)
        self.assertEqual(b.value("v_out"), "0.0158303886925795")
        self.assertEqual(b.selection("v_in"), [0, 1])

    def test_enter_on_each_control(self):
        # (control, what Enter there does): the lists and v_in convert, meas and
        # v_out convert nothing, the buttons press.
        b = self.b
        rows = [("meas", False), ("m_in", True), ("m_out", True), ("v_out", False)]
        for control, converts in rows:
            with self.subTest(control=control):
                b.load(before=RECORD_OPENS)
                b.focus("v_in")
                b.keys("3")  # typed, not converted
                b.focus(control)
                selected = [b.value("m_in"), b.value("m_out")]
                b.keys(Keys.ENTER)
                expected = "0.0237455830388693" if converts else MEASURES[0][4]
                self.assertEqual(b.value("v_out"), expected)
                self.assertEqual([b.value("m_in"), b.value("m_out")], selected)
        with self.subTest(control="calc"):
            b.load()
            b.focus("v_in")
            b.keys("3")
            b.focus("calc")
            b.keys(Keys.ENTER)
            self.assertEqual([b.value("v_out"), b.focused()], ["0.0237455830388693", "v_in"])
        with self.subTest(control="calc, Space"):
            b.load()
            b.focus("v_in")
            b.keys("3")
            b.focus("calc")
            b.keys(Keys.SPACE)
            self.assertEqual([b.value("v_out"), b.focused()], ["0.0237455830388693", "v_in"])
        with self.subTest(control="swpem"):
            b.load()
            b.focus("swpem")
            b.keys(Keys.ENTER)
            self.assertEqual([b.value("m_in"), b.value("m_out"), b.focused()],
                             ["rod", "barrel, bulk", "v_in"])
        with self.subTest(control="abt"):
            b.load()
            b.focus("abt")
            b.keys(Keys.ENTER)
            b.wait(lambda: b.shown("AboutBox"), "the About box")
            self.assertEqual(b.focused(), "AboutBox.OKButton")
        with self.subTest(control="exit_"):
            b.load()
            b.focus("exit_")
            b.keys(Keys.ENTER)
            self.assertFalse(b.shown("meas_form"))
            self.assertTrue(b.shown("zdom-ended"))

    def test_tab_visits_the_tab_order_round_and_shift_tab_goes_back(self):
        b = self.b
        seen = [b.focused()]
        for _ in TAB_ORDER[1:]:
            b.keys(Keys.TAB)
            seen.append(b.focused())
        self.assertEqual(seen, TAB_ORDER)
        back = [b.focused()]
        for _ in TAB_ORDER[1:]:
            b.shift_tab()
            back.append(b.focused())
        self.assertEqual(back, TAB_ORDER[::-1])

    def test_entering_v_in_by_keys_selects_all_by_click_not(self):
        b = self.b
        b.keys(Keys.TAB)
        self.assertEqual([b.focused(), b.selection("v_in")], ["v_in", [0, 1]])
        b.focus("meas")
        b.click("v_in")
        self.assertEqual(b.focused(), "v_in")
        self.assertEqual(b.selection("v_in")[0], b.selection("v_in")[1])

    def test_accelerators_press_enabled_buttons_only(self):
        b = self.b
        self.choose_measure(3)  # Linear: archine -> yard
        b.alt("s")
        self.assertEqual([b.value("m_in"), b.value("m_out"), b.value("v_out"), b.focused()],
                         ["yard [yd]", "archine [аршин] {RUS}", "1.28607594936709", "v_in"])
        b.alt("S")
        self.assertEqual(b.value("v_out"), "0.77755905511811")
        # An empty input disables Calculate: Alt+C does nothing, Enter still converts.
        b.focus("v_in")
        b.select_all()
        b.keys(Keys.BACKSPACE)
        self.assertFalse(b.enabled("calc"))
        b.alt("c")
        self.assertEqual(b.value("v_out"), "0.77755905511811")
        b.keys(Keys.ENTER)
        self.assertEqual(b.value("v_out"), "Error!")
        self.assertFalse(b.enabled("swpem"))
        # Swap'em disabled: its accelerator swaps nothing.
        b.alt("s")
        self.assertEqual([b.value("m_in"), b.value("m_out")], ["archine [аршин] {RUS}", "yard [yd]"])
        b.keys("1")
        self.assertTrue(b.enabled("calc"))
        b.alt("c")
        self.assertEqual([b.value("v_out"), b.enabled("swpem")], ["0.77755905511811", True])

    def test_spaces_only_keep_calculate_and_convert_to_error(self):
        b = self.b
        b.focus("v_in")
        b.keys("   ")
        self.assertTrue(b.enabled("calc"))
        b.alt("c")
        self.assertEqual([b.value("v_out"), b.enabled("swpem")], ["Error!", False])

    def test_range_warning_before_the_result_and_the_window_takes_no_input(self):
        b = self.b
        self.choose_measure(6)  # Temperature
        b.focus("m_in")
        b.keys(Keys.END)  # Kelvin
        b.focus("m_out")
        b.keys(Keys.HOME)  # Celsius
        b.focus("v_in")
        b.keys("-1", Keys.ENTER)
        b.wait(lambda: b.message_box(), "the range warning")
        self.assertEqual(b.message_box(), ["Temperature", "Out of range!"])
        before = b.value("v_out")
        self.assertNotEqual(before, "-274.75")
        b.alt("x")  # the window behind takes no keys
        self.assertTrue(b.shown("meas_form"))
        b.keys(Keys.ENTER)  # OK has the focus
        b.wait(lambda: b.message_box() is None, "the warning to close")
        # The program goes on from the box on the browser's next turn, so the
        # result comes a moment after the box has gone.
        b.wait(lambda: b.value("v_out") == "-274.75", "the result after the warning")
        self.assertEqual(b.value("v_out"), "-274.75")

    def test_an_overflow_goes_to_the_error_report_and_the_window_goes_on(self):
        b = self.b
        self.choose_measure(6)  # Temperature: Celsius -> Kelvin
        b.focus("v_in")
        b.keys("1e308", Keys.ENTER)
        b.wait(lambda: b.message_box(), "the error report")
        self.assertEqual(b.message_box(), ["Zintaro", "Floating point overflow."])
        b.keys(Keys.ENTER)
        b.wait(lambda: b.message_box() is None, "the report to close")
        # The focus comes back once the program goes on from the box.
        b.wait(lambda: b.focused() == "v_in", "the focus back in v_in")
        self.assertEqual([b.value("v_out"), b.focused()], [MEASURES[6][4], "v_in"])
        b.select_all()
        b.keys("1", Keys.ENTER)
        self.assertEqual(b.value("v_out"), MEASURES[6][4])

    def test_about_box_is_modal_and_leaves_the_window_as_it_was(self):
        b = self.b
        self.choose_measure(3)
        state = [b.value(n) for n in ("meas", "m_in", "m_out", "v_in", "v_out")]
        b.alt("a")
        b.wait(lambda: b.shown("AboutBox"), "the About box")
        self.assertEqual(b.focused(), "AboutBox.OKButton")
        b.alt("c")  # the main window's accelerator: nothing
        b.keys(Keys.ESCAPE)  # no cancel button: nothing
        self.assertTrue(b.shown("AboutBox"))
        seen = [b.focused()]
        for _ in range(3):
            b.keys(Keys.TAB)
            seen.append(b.focused())
        self.assertEqual(seen, ["AboutBox.OKButton", "AboutBox.Edit1", "AboutBox.Edit2", "AboutBox.OKButton"])
        b.keys(Keys.TAB, Keys.ENTER)  # Enter in Edit1 presses OK
        b.wait(lambda: not b.shown("AboutBox"), "the About box to close")
        # The focus comes back once the program goes on from the box.
        b.wait(lambda: b.focused() == "meas", "the focus back on meas")
        self.assertEqual([b.value(n) for n in ("meas", "m_in", "m_out", "v_in", "v_out")], state)
        self.assertEqual(b.focused(), "meas")  # the control active before the box
        # Opened again: the focus where it was left.
        b.alt("a")
        b.wait(lambda: b.shown("AboutBox"), "the About box again")
        self.assertEqual(b.focused(), "AboutBox.Edit1")

    def test_links_open_their_addresses_inside_the_click(self):
        b = self.b
        b.alt("a")
        b.wait(lambda: b.shown("AboutBox"), "the About box")
        contact, homepage = b.value("AboutBox.Edit2"), b.value("AboutBox.Edit1")
        b.click("AboutBox.Label4")
        b.click("AboutBox.Label4")
        b.click("AboutBox.Label5")
        opened = b.script("return window.zintaroOpened")
        self.assertEqual([o["href"] for o in opened],
                         ["mailto:" + contact + MAIL_SUBJECT] * 2 + [homepage])
        self.assertTrue(all(o["active"] for o in opened))
        self.assertEqual([opened[2]["target"], opened[2]["rel"]], ["_blank", "noopener noreferrer"])
        self.assertTrue(b.shown("AboutBox"))
        self.assertEqual(b.script("return getComputedStyle(document.getElementById('AboutBox.Label4')).cursor"),
                         "pointer")

    def test_the_real_pointer_brings_the_hints(self):
        # The browser's own pointer events, moved by WebDriver, reach the
        # hints; their pauses and what hides them are the forms suite's
        # (tests/forms), on the page driver too.
        b = self.b
        shown = ("const hint = document.getElementById('zdom-hint');"
                 "return hint && !hint.hidden ? hint.textContent : null")
        b.hover("calc")
        b.wait(lambda: b.script(shown) == "Calculates Out value...", "the hint of calc", seconds=10)
        b.hover("swpem")  # straight on while the first hint is up
        b.wait(lambda: b.script(shown) == "Swaps In and Out units...", "the hint of swpem", seconds=10)

    def test_exit_ends_the_program_and_says_so(self):
        b = self.b
        b.alt("x")
        self.assertFalse(b.shown("meas_form"))
        self.assertIn("Zintaro has ended", b.script("return document.body.textContent"))

    def test_screenshots(self):
        if not SHOTS:
            self.skipTest("no screenshot folder given")
        b = self.b
        b.screenshot(os.path.join(SHOTS, "main_window.png"))
        b.alt("a")
        b.wait(lambda: b.shown("AboutBox"), "the About box")
        b.screenshot(os.path.join(SHOTS, "about_box.png"))
        b.keys(Keys.ENTER)
        b.focus("v_in")
        b.select_all()
        b.keys(Keys.BACKSPACE, Keys.ENTER)
        b.focus("meas")
        b.screenshot(os.path.join(SHOTS, "buttons_disabled.png"))


class ScaleTest(unittest.TestCase):
    """A browser whose smallest font size is 16 pixels: the window font's text
    height is 19 instead of 13, and every place and size grows by 19/13."""

    def test_layout_follows_the_text_height(self):
        with Browser(PAGE_DIR, prefs={"webkit.webprefs.minimum_font_size": 16}) as b:
            b.load()
            scale = float(b.script("return getComputedStyle(document.documentElement)"
                                   ".getPropertyValue('--zs')"))
            self.assertAlmostEqual(scale, 19 / 13, places=6)
            got = b.script("""
                const client = document.querySelector('#meas_form .zdom-client').getBoundingClientRect();
                const r = document.getElementById('meas_form.' + arguments[0]).getBoundingClientRect();
                return [r.left - client.left, r.top - client.top, r.width, r.height];""", "m_in")
            design = next(p[1:] for p in PLACES if p[0] == "m_in")
            self.assertEqual([round(v) for v in got], [round(v * scale) for v in design])
            self.assertEqual(b.errors(), [])


class DecimalMarkTest(unittest.TestCase):
    """The browser's languages give the decimal mark, read again when they change."""

    LANGUAGES = """
        window.zintaroLanguages = ['de-DE'];
        Object.defineProperty(navigator, 'languages', { get: () => window.zintaroLanguages });
    """

    def test_the_mark_follows_the_languages(self):
        with Browser(PAGE_DIR) as b:
            b.load(before=self.LANGUAGES)
            self.assertEqual(b.value("v_out"), MEASURES[0][4].replace(".", ","))
            b.focus("v_in")
            b.keys("1,5", Keys.ENTER)
            self.assertEqual(b.value("v_out"), "0,0118727915194346")
            b.script("window.zintaroLanguages = ['en-GB'];"
                     "window.dispatchEvent(new Event('languagechange'))")
            b.keys(Keys.ENTER)  # "1,5" is no number with a full stop
            self.assertEqual(b.value("v_out"), "Error!")
            b.select_all()
            b.keys("1.5", Keys.ENTER)
            self.assertEqual(b.value("v_out"), "0.0118727915194346")
            self.assertEqual(b.errors(), [])


def main(argv):
    global PAGE_DIR, SHOTS
    if len(argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    PAGE_DIR = argv[1]
    rest = argv[2:]
    if rest and not rest[0].startswith("-") and not rest[0][0].isupper():
        SHOTS = rest.pop(0)
    watchdog(int(os.environ.get("ZINTARO_BROWSER_SECONDS", "300")), "page_test.py")
    program = unittest.main(argv=[argv[0], "-v", *rest], exit=False)
    return 0 if program.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
