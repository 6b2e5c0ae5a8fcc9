// The decisions the toolkit makes once for every backend, as plain
// functions: accelerators, letter steps, the label fit, centring and the
// picture button's layout.
#include "toolkit/button_face.h"
#include "toolkit/keys.h"
#include "toolkit/layout.h"
#include "toolkit/list_steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using toolkit::KeyChord;

// One case of the accelerator table. The name becomes the last part of the test's name, so it has
// to be unique and made of letters, digits and underscores, as googletest demands.
struct ChordRow
{
    const char *name;
    // Initialisers run character, Shift, Ctrl, Alt: { U'C', true, false, true } is Alt+Shift+C.
    KeyChord key;
    bool accelerator;
};
// googletest finds this overload through the argument's type and prints the row's name on a
// failure, not its raw bytes.
void PrintTo(const ChordRow &row, std::ostream *os)
{
    *os << row.name;
}

// Together the rows fix the rule: Alt is held, Ctrl is not, and the character is neither zero nor
// a space.
const ChordRow ChordRows[] = {
    { "alt_letter", { U'c', false, false, true }, true },
    { "alt_shift_letter", { U'C', true, false, true }, true },
    { "alt_digit", { U'2', false, false, true }, true },
    { "ctrl_alt_is_altgr", { U'@', false, true, true }, false },
    { "letter_alone", { U'c', false, false, false }, false },
    { "alt_space_is_the_system_menu", { U' ', false, false, true }, false },
    { "alt_without_a_character", { 0, false, false, true }, false },
};

class Chords : public testing::TestWithParam<ChordRow>
{ };

TEST_P(Chords, AcceleratorOrNot)
{
    EXPECT_EQ(toolkit::IsAccelerator(GetParam().key), GetParam().accelerator);
}
INSTANTIATE_TEST_SUITE_P(Keys, Chords, testing::ValuesIn(ChordRows),
    [](const auto &p) { return std::string(p.param.name); });

TEST(Keys, TheLetterAfterTheAmpersandPressesTheFirstActiveButton)
{
    EXPECT_EQ(toolkit::AcceleratorOf("&Calculate"), U'c');
    EXPECT_EQ(toolkit::AcceleratorOf("E&xit"), U'x');
    // A doubled ampersand marks no letter; like a caption without any ampersand, it gives 0.
    EXPECT_EQ(toolkit::AcceleratorOf("Fish && chips"), 0u);
    EXPECT_EQ(toolkit::AcceleratorOf("OK"), 0u);
    const std::vector<toolkit::AcceleratorCandidate> buttons
        = { { "&Calculate", false }, { "&Swap'em", true }, { "&Copy", true } };
    // Button 0 also answers to C but is inactive, so the search goes on to index 2. The capital
    // from Shift still matches, as case is ignored.
    EXPECT_EQ(toolkit::AcceleratorTarget(buttons, { U'C', true, false, true }), 2);
    EXPECT_EQ(toolkit::AcceleratorTarget(buttons, { U's', false, false, true }), 1);
    // No button has this letter, and -1 says so, since 0 is a valid index.
    EXPECT_EQ(toolkit::AcceleratorTarget(buttons, { U'x', false, false, true }), -1);
    EXPECT_EQ(toolkit::AcceleratorTarget(buttons, { U's', false, true, true }), -1); // AltGr
}

TEST(Keys, EnterAndSpacePressAFocusedButtonOnlyWithoutModifiers)
{
    // The members left out stand for modifiers that are not held.
    EXPECT_TRUE(toolkit::PressesFocusedButton({ U'\r' }));
    EXPECT_TRUE(toolkit::PressesFocusedButton({ U' ' }));
    EXPECT_FALSE(toolkit::PressesFocusedButton({ U'\r', false, true, false }));
    EXPECT_FALSE(toolkit::PressesFocusedButton({ U'\r', true, false, false }));
    EXPECT_FALSE(toolkit::PressesFocusedButton({ U'x' }));
}

// One case of the list table: the item shown (-1 for none), the letter typed, and the index to
// move to, or -1 to stay.
struct StepRow
{
    const char *name;
    int shown;
    char32_t letter;
    int target;
};
void PrintTo(const StepRow &row, std::ostream *os)
{
    *os << row.name;
}

// The last item starts with the two UTF-8 bytes of U+0430, a Cyrillic letter, so the step has to
// decode a whole character and not compare one byte. The r ends the hex escape because it is no
// hex digit.
const std::vector<std::string> Items = { "acre", "Are", "barn", "cord", "\xD0\xB0rshin" };
// The search starts after the shown item and wraps: from 1 with A it passes 2, 3 and 4 and finds
// "acre" at 0. It never gives back the shown item, so C at 3 yields -1.
const StepRow StepRows[] = {
    { "next_match_after_the_shown", 0, U'a', 1 },
    { "wraps_round_case_aside", 1, U'A', 0 },
    { "only_match_is_the_shown_item", 3, U'c', -1 },
    { "no_match", 0, U'z', -1 },
    { "nothing_shown_takes_the_first", -1, U'b', 2 },
    { "beyond_ascii", 0, U'\u0430', 4 },
};

class LetterSteps : public testing::TestWithParam<StepRow>
{ };

TEST_P(LetterSteps, MoveToTheNextItemWithTheLetter)
{
    // LetterStep is handed a count and this accessor, not the container; the index has to lie
    // within Items.
    const auto item = [](int index) { return Items[static_cast<std::size_t>(index)]; };
    EXPECT_EQ(toolkit::LetterStep(
                  static_cast<int>(Items.size()), GetParam().shown, GetParam().letter, item),
        GetParam().target);
}
INSTANTIATE_TEST_SUITE_P(Lists, LetterSteps, testing::ValuesIn(StepRows),
    [](const auto &p) { return std::string(p.param.name); });

TEST(Layout, LabelsFitTheirText)
{
    using toolkit::AutoSize;
    const toolkit::Rect design { 10, 20, 80, 26 };
    // These stand in for text measuring. A wrap of 0 means one unbroken line, 120 by 13; any other
    // value is the width to wrap at, so 80 gives 80 by 52.
    const auto wide = [](int wrap) { return toolkit::Size { wrap ? wrap : 120, wrap ? 52 : 13 }; };
    const auto narrow = [](int wrap) { return toolkit::Size { wrap ? wrap : 30, 13 }; };
    EXPECT_EQ(FittedLabelBounds(AutoSize::Off, design, false, wide), design);
    EXPECT_EQ(FittedLabelBounds(AutoSize::ToText, design, false, narrow),
        (toolkit::Rect { 10, 20, 30, 13 }));
    EXPECT_EQ(FittedLabelBounds(AutoSize::AtLeastBounds, design, false, narrow), design);
    // Each side grows on its own: 120 exceeds 80, but the text's 13 is less than 26, so the height
    // stays.
    EXPECT_EQ(FittedLabelBounds(AutoSize::AtLeastBounds, design, false, wide),
        (toolkit::Rect { 10, 20, 120, 26 }));
    // Wrapped: the width kept, taller.
    EXPECT_EQ(FittedLabelBounds(AutoSize::AtLeastBounds, design, true, wide),
        (toolkit::Rect { 10, 20, 80, 52 }));
}

TEST(Layout, WindowsAreCentredNeverAboveOrLeftOfTheScreen)
{
    // Halves are rounded down: (1280 - 303) / 2 is 488.5 and gives 488.
    EXPECT_EQ(
        toolkit::CentredTopLeft({ 0, 0, 1280, 1024 }, { 303, 210 }), (toolkit::Point { 488, 407 }));
    // The area's own origin is added: 100 + 488 is 588, and 50 + 406 is 456.
    EXPECT_EQ(toolkit::CentredTopLeft({ 100, 50, 1280, 1024 }, { 304, 211 }),
        (toolkit::Point { 588, 456 }));
    // The window is larger than the area, so the negative offsets are raised to the area's corner.
    EXPECT_EQ(toolkit::CentredTopLeft({ 0, 0, 200, 100 }, { 303, 210 }), (toolkit::Point { 0, 0 }));
}

TEST(PictureButton, PictureAboveCaptionOrCaptionAlone)
{
    // Picture, gap and caption are centred as one block: 18 + 4 + 13 is 35, which leaves 5 above
    // in a height of 45, and the caption starts at 5 + 18 + 4 = 27.
    const auto with = toolkit::LayoutPictureButton({ 55, 45 }, 13, true);
    EXPECT_EQ(with.Glyph, (toolkit::Rect { 18, 5, 18, 18 }));
    EXPECT_EQ(with.Caption, (toolkit::Rect { 0, 27, 55, 13 }));
    // Without a picture the caption alone is centred: no room kept for it.
    const auto without = toolkit::LayoutPictureButton({ 55, 45 }, 13, false);
    EXPECT_EQ(without.Glyph, toolkit::Rect {});
    EXPECT_EQ(without.Caption, (toolkit::Rect { 0, 16, 55, 13 }));
}

} // namespace
