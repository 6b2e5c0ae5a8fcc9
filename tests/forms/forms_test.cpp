// The forms' behaviour through the user's hands, once for every backend:
// accelerators, AltGr, letter steps, focus marks, Alt+F4, the hostile paste.
// The driver (driver.h) is the only part that knows the window system.
#include "about/about_box.h"
#include "app/meas_form.h"
#include "app/program.h"
#include "catalogue/catalogue.h"
#include "convert/number_text.h"
#include "tests/forms/application_environment.h"
#include "tests/forms/driver.h"
#include "tests/support/window_cases.h"
#include "toolkit/application.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>

namespace {

using forms::Alt;
using forms::Ctrl;
using forms::Key;
using forms::Shift;

const auto *const Registered = testing::AddGlobalTestEnvironment(new forms::ApplicationEnvironment);

class MainForm : public testing::Test
{
protected:
    void SetUp() override
    {
        convert::DecimalMark = '.';
        Form = std::make_unique<Tmeas_form>();
        Form->OnClose = [this] { ++Closes; };
        Hands.Show(*Form);
    }
    void TearDown() override
    {
        Form.reset();
        Hands.Settle();
    }

    // A user's step on a closed list: focus it, one arrow key.
    void StepDown(toolkit::DropDownList &list)
    {
        list.SetFocus();
        Hands.Press(Key::Down);
    }

    // A user's choice of the item at `index`: one arrow key onto it.
    void Choose(toolkit::DropDownList &list, int index)
    {
        list.SetFocus();
        const bool fromBelow = index + 1 < list.Count();
        list.SetItemIndex(fromBelow ? index + 1 : index - 1);
        Hands.Press(fromBelow ? Key::Up : Key::Down);
    }

    forms::Driver &Hands = forms::TheDriver();
    std::unique_ptr<Tmeas_form> Form;
    int Closes = 0;
};

class MeasureRows : public MainForm,
                    public testing::WithParamInterface<testing_support::MeasureCase>
{ };

TEST_P(MeasureRows, ChoosingAMeasureRefillsAndResetsUnits)
{
    const auto &row = GetParam();
    // Other units first: the new measure's first and last units win.
    Choose(Form->m_in, 1);
    Choose(Form->m_out, 1);
    Choose(Form->meas, row.Measure);
    EXPECT_EQ(Form->meas.Text(), row.Name);
    EXPECT_EQ(Form->m_in.Text(), row.InUnit);
    EXPECT_EQ(Form->m_out.Text(), row.OutUnit);
    EXPECT_EQ(Form->v_out.Text(), row.Result);
    ASSERT_EQ(Form->m_in.Count(), catalogue::UnitCount(row.Measure));
    EXPECT_EQ(Form->m_out.Count(), Form->m_in.Count());
}

INSTANTIATE_TEST_SUITE_P(
    Measures, MeasureRows, testing::ValuesIn(testing_support::MeasureCases), [](const auto &param) {
        std::string name;
        for (const char c : param.param.Name)
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// An accelerator acts at once: the key typed right after it goes where the
// button's handler put the focus, not to the control of before.
TEST_F(MainForm, AcceleratorActsBeforeTheNextKey)
{
    Form->m_out.SetFocus();
    Hands.Type(U'c', Alt);
    Hands.Type(U'2');
    EXPECT_EQ(Form->v_in.Text(), "2");
    EXPECT_EQ(Hands.FocusName(), "v_in");

    Form->m_out.SetFocus();
    Hands.Type(U's', Alt);
    Hands.Press(Key::Tab, Shift);
    EXPECT_EQ(Hands.FocusName(), "meas");
}

TEST_F(MainForm, DisabledButtonsAcceleratorDoesNothingAndIsNeverTyped)
{
    Form->v_in.SetFocus(); // "1", all selected
    Hands.Press(Key::Backspace); // empty: Calculate disabled
    ASSERT_FALSE(Form->calc.Enabled());
    const std::string before = Form->v_out.Text();
    Hands.Type(U'c', Alt);
    EXPECT_EQ(Form->v_in.Text(), "");
    EXPECT_EQ(Form->v_out.Text(), before);
    EXPECT_EQ(Hands.FocusName(), "v_in");
}

// On a German keyboard "@" is AltGr+Q, which Windows delivers as Ctrl+Alt.
TEST_F(MainForm, CtrlAltTypesItsCharacter)
{
    Form->v_in.SetFocus();
    Form->v_in.SelectAll();
    Hands.Type(U'@', Ctrl | Alt);
    EXPECT_EQ(Form->v_in.Text(), "@");
}

TEST_F(MainForm, LetterOfTheShownItemAloneRaisesNoChoice)
{
    StepDown(Form->m_in); // the units chosen by hand: a new measure would reset them
    ASSERT_EQ(Form->m_in.ItemIndex(), 1);
    Form->meas.SetFocus();
    Hands.Type(U'c'); // "Cubic" is shown and is the only measure with a "c"
    EXPECT_EQ(Form->meas.ItemIndex(), 0);
    EXPECT_EQ(Form->m_in.ItemIndex(), 1);
    Hands.Type(U'd'); // "Dry": a choice, the units reset
    EXPECT_EQ(Form->meas.Text(), "Dry");
    EXPECT_EQ(Form->m_in.ItemIndex(), 0);
}

TEST_F(MainForm, EnterAndSpaceOnAFocusedButtonPressIt)
{
    for (const Key key : { Key::Enter, Key::Space }) {
        Form->m_out.SetItemIndex(0);
        Form->calc.SetFocus();
        Hands.Press(key);
        EXPECT_EQ(Form->v_out.Text(), "1") << static_cast<int>(key); // a unit to itself
        EXPECT_EQ(Hands.FocusName(), "v_in") << static_cast<int>(key);
    }
}

// After a pick with the mouse in the open list, the list alone is focused.
TEST_F(MainForm, MousePickLeavesOneFocusMark)
{
    Form->v_in.SetFocus();
    Hands.Pick(Form->m_out, 0);
    EXPECT_EQ(Form->m_out.ItemIndex(), 0);
    EXPECT_EQ(Form->v_out.Text(), "1"); // the first unit to itself
    EXPECT_TRUE(Form->m_out.Focused());
    EXPECT_FALSE(Form->v_in.Focused());
    EXPECT_FALSE(Hands.ShowsFocusMark(Form->v_in));
    EXPECT_TRUE(Hands.ShowsFocusMark(Form->m_out));
    EXPECT_FALSE(Hands.ShowsFocusMark(Form->v_out)); // never focused: the measure's plain look
}

TEST_F(MainForm, AltF4ClosesTheWindowAndOnlyTheBoxWhileItIsUp)
{
    TAboutBox box;
    AboutBox = &box;
    Hands.WhenModal([&] { Hands.Press(Key::F4, Alt); });
    Form->abt.SetFocus();
    Hands.Press(Key::Enter); // abtClick shows the box, until Alt+F4
    EXPECT_EQ(Closes, 0);
    EXPECT_TRUE(Form->Visible());
    EXPECT_FALSE(box.Visible());
    AboutBox = nullptr;

    Form->v_in.SetFocus();
    Hands.Press(Key::F4, Alt);
    EXPECT_EQ(Closes, 1);
    EXPECT_FALSE(Form->Visible());
}

// A hostile paste: a 100 kB line is kept whole, and Enter shows "Error!".
TEST_F(MainForm, HugePasteIsKeptWholeAndConvertsToError)
{
    const std::string line = "1" + std::string(99999, 'x');
    Form->v_in.SetFocus();
    Form->v_in.SelectAll();
    Hands.Paste(line);
    EXPECT_EQ(Form->v_in.Text(), line);
    EXPECT_TRUE(Form->calc.Enabled());
    Hands.Press(Key::Enter);
    EXPECT_EQ(Form->v_out.Text(), "Error!");
    EXPECT_FALSE(Form->swpem.Enabled());
}

} // namespace
