// The forms' behaviour through the user's hands, once for every backend:
// accelerators, AltGr, letter steps, focus marks, Alt+F4, the hostile paste,
// the hints and the About box's links.
// The driver (driver.h) is the only part that knows the window system.
#include "about/about_box.h"
#include "app/meas_form.h"
#include "app/program.h"
#include "catalogue/catalogue.h"
#include "convert/conversion.h"
#include "convert/number_text.h"
#include "tests/forms/application_environment.h"
#include "tests/forms/driver.h"
#include "tests/support/window_cases.h"
#include "toolkit/application.h"
#include "toolkit/hints.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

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

    // Replaces the input text as the user does: into the box, over its text.
    void TypeInput(std::string_view text)
    {
        Form->v_in.SetFocus();
        Form->v_in.SelectAll();
        if (text.empty())
            Hands.Press(Key::Backspace);
        for (const char c : text)
            Hands.Type(static_cast<unsigned char>(c));
    }

    // "measure|input unit|output unit|input|output"
    std::string State() const
    {
        return Form->meas.Text() + "|" + Form->m_in.Text() + "|" + Form->m_out.Text() + "|"
            + Form->v_in.Text() + "|" + Form->v_out.Text();
    }

    toolkit::Control &Named(std::string_view name)
    {
        for (toolkit::Control *each :
            std::initializer_list<toolkit::Control *> { &Form->meas, &Form->m_in, &Form->m_out,
                &Form->v_in, &Form->v_out, &Form->calc, &Form->swpem, &Form->abt, &Form->exit_ })
            if (each->Name() == name)
                return *each;
        throw std::invalid_argument("no control " + std::string(name));
    }

    forms::Driver &Hands = forms::TheDriver();
    std::unique_ptr<Tmeas_form> Form;
    int Closes = 0;
};

// Answers every modal box while it lives; what each showed, and what the
// window showed meanwhile.
class Answers
{
public:
    explicit Answers(std::function<std::string()> watch = {})
    {
        forms::TheDriver().AnswerBoxes(
            [this, watch](const forms::MessageSeen &seen) {
                Boxes.push_back(seen);
                Meanwhile.push_back(watch ? watch() : std::string());
            },
            [this, watch](const std::string &caption) {
                Others.push_back(caption);
                Meanwhile.push_back(watch ? watch() : std::string());
            });
    }
    ~Answers() { forms::TheDriver().StopAnswering(); }
    Answers(const Answers &) = delete;
    Answers &operator=(const Answers &) = delete;

    std::vector<forms::MessageSeen> Boxes;
    std::vector<std::string> Others; // captions of the other modal windows
    std::vector<std::string> Meanwhile;
};

// A row's name for GoogleTest: letters, digits and underscores.
std::string RowName(std::string_view text)
{
    std::string name;
    for (const char c : text)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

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
    EXPECT_EQ(Hands.SelectedText(Form->v_in), "1");
    // Both unit lists hold exactly the measure's units, in catalogue order.
    ASSERT_EQ(Form->m_in.Count(), catalogue::UnitCount(row.Measure));
    ASSERT_EQ(Form->m_out.Count(), Form->m_in.Count());
    for (int unit = 0; unit < Form->m_in.Count(); ++unit) {
        Form->m_in.SetItemIndex(unit);
        Form->m_out.SetItemIndex(unit);
        EXPECT_EQ(Form->m_in.Text(), catalogue::UnitNames[row.Measure][unit]);
        EXPECT_EQ(Form->m_out.Text(), catalogue::UnitNames[row.Measure][unit]);
    }
}

INSTANTIATE_TEST_SUITE_P(Measures, MeasureRows, testing::ValuesIn(testing_support::MeasureCases),
    [](const auto &param) { return RowName(param.param.Name); });

TEST_F(MainForm, OpensWithTheFirstResult)
{
    EXPECT_EQ(State(), "Cubic|barrel, bulk|rod|1|0.00791519434628975");
    EXPECT_EQ(Form->Caption(), "Zintaro v3.0");
    EXPECT_EQ(Form->meas.Count(), 10);
    EXPECT_EQ(Form->m_in.Count(), 18);
    EXPECT_EQ(Form->m_out.Count(), 18);
    for (const char *button : { "calc", "swpem", "abt", "exit_" })
        EXPECT_TRUE(Named(button).Enabled()) << button;
    EXPECT_EQ(Hands.FocusName(), "meas"); // first in the tab order
    EXPECT_EQ(Hands.SelectedText(Form->v_in), "1");
}

TEST_F(MainForm, ControlsSitWhereTheTableSays)
{
    for (const auto &place : testing_support::MainWindowControls) {
        const toolkit::Rect bounds = Named(place.Name).Bounds();
        EXPECT_TRUE(bounds == (toolkit::Rect { place.Left, place.Top, place.Width, place.Height }))
            << place.Name << ": " << bounds.Left << "," << bounds.Top << " " << bounds.Width << "x"
            << bounds.Height;
    }
    // The title's shadow one pixel right and two down.
    EXPECT_EQ(Form->Label1.Bounds().Left, Form->Label2.Bounds().Left + 1);
    EXPECT_EQ(Form->Label1.Bounds().Top, Form->Label2.Bounds().Top + 2);
}

TEST_F(MainForm, TabVisitsTheControlsInOrderAndEntrySelectsAll)
{
    std::string visited = Hands.FocusName();
    for (int step = 0; step < 9; ++step) {
        Hands.Press(Key::Tab);
        visited += " " + Hands.FocusName();
    }
    EXPECT_EQ(visited, testing_support::MainWindowTabOrder);
    // Entering a box by the keyboard selects its whole text; v_out takes no typing.
    for (int step = 0; step < 3; ++step)
        Hands.Press(Key::Tab);
    ASSERT_EQ(Hands.FocusName(), "v_out");
    EXPECT_EQ(Hands.SelectedText(Form->v_out), Form->v_out.Text());
    Hands.Type(U'9');
    EXPECT_EQ(Form->v_out.Text(), "0.00791519434628975");
}

TEST_F(MainForm, SwapTwiceRestores)
{
    Choose(Form->meas, 3);
    Hands.Click(Form->swpem);
    EXPECT_EQ(State(), "Linear|yard [yd]|archine [аршин] {RUS}|1|1.28607594936709");
    EXPECT_EQ(Hands.FocusName(), "v_in");
    EXPECT_EQ(Hands.SelectedText(Form->v_in), "1");
    Hands.Type(U's', Alt); // the second time by its accelerator
    EXPECT_EQ(State(), "Linear|archine [аршин] {RUS}|yard [yd]|1|0.77755905511811");
    EXPECT_EQ(Hands.FocusName(), "v_in");
}

TEST_F(MainForm, TypingAloneConvertsNothingAndCalculateDoes)
{
    Choose(Form->meas, 3);
    TypeInput("2");
    EXPECT_EQ(Form->v_out.Text(), "0.77755905511811");
    Hands.Click(Form->calc);
    EXPECT_EQ(Form->v_out.Text(), "1.55511811023622");
    EXPECT_EQ(Hands.FocusName(), "v_in");
    EXPECT_EQ(Hands.SelectedText(Form->v_in), "2");
}

struct EnterRow
{
    std::string_view Control, Result;
};
void PrintTo(const EnterRow &row, std::ostream *os)
{
    *os << "Enter in " << row.Control << " -> " << row.Result;
}
class EnterRows : public MainForm, public testing::WithParamInterface<EnterRow>
{ };

// Enter converts in the input and the unit lists, and is never typed; in
// the measure list it does nothing.
TEST_P(EnterRows, EnterInAControl)
{
    const auto &row = GetParam();
    Choose(Form->meas, 3);
    TypeInput("2");
    Named(row.Control).SetFocus();
    const std::string units = Form->m_in.Text() + "|" + Form->m_out.Text();
    Hands.Press(Key::Enter);
    EXPECT_EQ(Form->v_out.Text(), row.Result);
    EXPECT_EQ(Form->v_in.Text(), "2");
    EXPECT_EQ(Form->m_in.Text() + "|" + Form->m_out.Text(), units);
    EXPECT_EQ(Hands.FocusName(), row.Control);
    if (row.Control != "meas") {
        EXPECT_EQ(Hands.SelectedText(Form->v_in), "2");
    }
}

const EnterRow EnterCases[] = {
    { "v_in", "1.55511811023622" },
    { "m_in", "1.55511811023622" },
    { "m_out", "1.55511811023622" },
    { "meas", "0.77755905511811" },
};
INSTANTIATE_TEST_SUITE_P(Controls, EnterRows, testing::ValuesIn(EnterCases),
    [](const auto &param) { return std::string(param.param.Control); });

TEST_F(MainForm, EmptyInputDisablesCalculateAndAnErrorSwap)
{
    TypeInput(""); // "1", all selected, deleted
    EXPECT_EQ(Form->v_in.Text(), "");
    ASSERT_FALSE(Form->calc.Enabled());
    const std::string before = Form->v_out.Text();
    // Neither its click nor its accelerator does anything, and Alt+C types nothing.
    Hands.Click(Form->calc);
    Hands.Type(U'c', Alt);
    EXPECT_EQ(Form->v_in.Text(), "");
    EXPECT_EQ(Form->v_out.Text(), before);
    EXPECT_EQ(Hands.FocusName(), "v_in");
    // Enter still converts, to "Error!", which disables Swap'em.
    Hands.Press(Key::Enter);
    EXPECT_EQ(Form->v_out.Text(), "Error!");
    EXPECT_FALSE(Form->swpem.Enabled());
    Hands.Click(Form->swpem);
    Form->v_in.SetFocus();
    Hands.Type(U's', Alt);
    EXPECT_EQ(State(), "Cubic|barrel, bulk|rod||Error!");
    // A number enables Calculate again; Swap'em comes back with a good conversion.
    Hands.Type(U'3');
    EXPECT_TRUE(Form->calc.Enabled());
    EXPECT_FALSE(Form->swpem.Enabled());
    Hands.Pick(Form->m_out, 0);
    EXPECT_EQ(Form->v_out.Text(), "3");
    EXPECT_TRUE(Form->swpem.Enabled());
}

TEST_F(MainForm, SpacesOnlyAreNotEmpty)
{
    TypeInput("   ");
    EXPECT_TRUE(Form->calc.Enabled());
    Hands.Click(Form->calc);
    EXPECT_EQ(Form->v_out.Text(), "Error!");
    EXPECT_FALSE(Form->swpem.Enabled());
}

struct AltRow
{
    std::string_view Name, Input, Focus;
    char32_t Letter;
};
void PrintTo(const AltRow &row, std::ostream *os)
{
    *os << row.Name;
}
class AltRows : public MainForm, public testing::WithParamInterface<AltRow>
{ };

// Alt with a letter that presses no button is neither typed nor a search.
TEST_P(AltRows, AltWithALetterIsNeverTyped)
{
    const auto &row = GetParam();
    TypeInput(row.Input);
    Hands.Press(Key::Enter);
    Named(row.Focus).SetFocus();
    const auto state = [this] {
        return State() + (Form->calc.Enabled() ? "|calc" : "|-")
            + (Form->swpem.Enabled() ? "|swpem" : "|-");
    };
    const std::string before = state();
    Hands.Type(row.Letter, Alt);
    Hands.Type(row.Letter - U'a' + U'A', Alt | Shift);
    EXPECT_EQ(state(), before);
    EXPECT_EQ(Hands.FocusName(), row.Focus);
}

const AltRow AltCases[] = {
    { "Alt_C_with_the_input_empty", "", "v_in", U'c' },
    { "Alt_S_with_Swap_em_disabled_in_the_input", "x", "v_in", U's' },
    { "Alt_S_with_Swap_em_disabled_in_a_unit_list", "x", "m_in", U's' },
    { "Alt_Q_no_button_s_letter", "3", "v_in", U'q' },
    { "Alt_B_in_the_output_unit_list", "1", "m_out", U'b' },
    { "Alt_W_in_the_measure_list", "1", "meas", U'w' },
};
INSTANTIATE_TEST_SUITE_P(Letters, AltRows, testing::ValuesIn(AltCases),
    [](const auto &param) { return std::string(param.param.Name); });

struct ButtonRow
{
    std::string_view Button;
    char32_t Letter;
};
void PrintTo(const ButtonRow &row, std::ostream *os)
{
    *os << row.Button << " (Alt+" << static_cast<char>(row.Letter) << ")";
}
enum class Way { Enter, KeypadEnter, Space, Accelerator };
const char *const WayNames[] = { "Enter", "keypad_Enter", "Space", "Alt" };
void PrintTo(Way way, std::ostream *os)
{
    *os << WayNames[static_cast<int>(way)];
}
class ButtonRows : public MainForm, public testing::WithParamInterface<std::tuple<ButtonRow, Way>>
{ };

// Each button pressed from the keyboard, focused or by its accelerator from
// elsewhere, does what its click does, and only that.
TEST_P(ButtonRows, KeysPressTheButton)
{
    const auto &[row, way] = GetParam();
    TAboutBox about;
    AboutBox = &about;
    Answers answers;
    TypeInput("2"); // typed, not converted yet: Calculate shows its result
    if (way == Way::Accelerator) {
        Form->m_out.SetFocus();
        Hands.Type(row.Letter, Alt);
    } else {
        Named(row.Button).SetFocus();
        Hands.Press(way == Way::Enter     ? Key::Enter
                : way == Way::KeypadEnter ? Key::KeypadEnter
                                          : Key::Space);
    }
    AboutBox = nullptr;
    const bool calc = row.Button == "calc", swap = row.Button == "swpem", abt = row.Button == "abt",
               exit = row.Button == "exit_";
    const std::string swapped = *convert::ConvertValue(0, 17, 0, "2").Text; // 2 rod in barrels
    EXPECT_EQ(Form->v_out.Text(),
        calc       ? "0.0158303886925795"
            : swap ? swapped
                   : "0.00791519434628975");
    EXPECT_EQ(Form->m_in.Text(), swap ? "rod" : "barrel, bulk");
    EXPECT_EQ(
        answers.Others, abt ? std::vector<std::string> { "About" } : std::vector<std::string> {});
    EXPECT_TRUE(answers.Boxes.empty());
    EXPECT_EQ(Closes, exit ? 1 : 0);
    EXPECT_EQ(Form->Visible(), !exit);
    if (calc || swap) {
        EXPECT_EQ(Hands.FocusName(), "v_in");
    }
}

const ButtonRow ButtonCases[] = {
    { "calc", U'c' },
    { "swpem", U's' },
    { "abt", U'a' },
    { "exit_", U'x' },
};
std::string ButtonRowName(const testing::TestParamInfo<std::tuple<ButtonRow, Way>> &param)
{
    return std::string(std::get<0>(param.param).Button) + "_"
        + WayNames[static_cast<int>(std::get<1>(param.param))];
}
INSTANTIATE_TEST_SUITE_P(Buttons, ButtonRows,
    testing::Combine(testing::ValuesIn(ButtonCases),
        testing::Values(Way::Enter, Way::KeypadEnter, Way::Space, Way::Accelerator)),
    ButtonRowName);

struct LetterRow
{
    std::string_view Name, List, Letters;
    std::vector<std::string> Shown; // after each letter
};
void PrintTo(const LetterRow &row, std::ostream *os)
{
    *os << row.Name;
}
class LetterRows : public MainForm, public testing::WithParamInterface<LetterRow>
{ };

// A letter again in a closed list steps to the next item that starts with it.
TEST_P(LetterRows, ALetterAgainStepsToTheNextItem)
{
    const auto &row = GetParam();
    auto &list = static_cast<toolkit::DropDownList &>(Named(row.List));
    list.SetFocus();
    std::vector<std::string> seen;
    for (const char letter : row.Letters) {
        Hands.Type(static_cast<unsigned char>(letter)); // at once after the last: no pause
        seen.push_back(list.Text());
    }
    EXPECT_EQ(seen, row.Shown);
    if (row.List == "meas") { // each step was a choice: the unit lists follow it
        EXPECT_EQ(Form->m_in.ItemIndex(), 0);
    }
}

const LetterRow LetterCases[] = {
    { "measures_by_W_round_to_the_first", "meas", "wwww",
        { "Weight [Avoirdupois]", "Weight [Troy]", "Weight [Apothecaries']",
            "Weight [Avoirdupois]" } },
    { "capital_letters_too", "meas", "LL", { "Linear", "Liquid" } },
    { "a_letter_no_item_starts_with_stays_put", "meas", "dq", { "Dry", "Dry" } },
    { "units_by_B", "m_in", "bb", { "board foot", "barrel, bulk" } },
};
INSTANTIATE_TEST_SUITE_P(Lists, LetterRows, testing::ValuesIn(LetterCases),
    [](const auto &param) { return std::string(param.param.Name); });

TEST_F(MainForm, F1DoesNothing)
{
    const std::string before = State();
    Answers answers;
    for (const char *control : { "meas", "v_in", "m_in", "v_out", "calc" }) {
        Named(control).SetFocus();
        Hands.Press(Key::F1);
    }
    Hands.Settle();
    EXPECT_EQ(State(), before);
    EXPECT_TRUE(answers.Others.empty());
    EXPECT_TRUE(answers.Boxes.empty());
    EXPECT_TRUE(Form->Visible());
}

TEST_F(MainForm, RangeWarningComesBeforeTheResult)
{
    Choose(Form->meas, 6);
    Choose(Form->m_in, 2); // Kelvin
    Choose(Form->m_out, 0); // Celsius
    TypeInput("-1");
    const std::string before = Form->v_out.Text();
    Answers answers(
        [this] { return Form->v_out.Text() + (Form->swpem.Enabled() ? "|on" : "|off"); });
    Hands.Press(Key::Enter);
    ASSERT_EQ(answers.Boxes.size(), 1u);
    const auto &box = answers.Boxes[0];
    EXPECT_EQ(box.Text, "Out of range!");
    EXPECT_EQ(box.Caption, "Temperature");
    EXPECT_TRUE(box.Stop);
    EXPECT_TRUE(box.OkOnly);
    EXPECT_EQ(box.Owner, Form->Name()); // the window it is shown over
    EXPECT_TRUE(box.FormsBlocked);
    EXPECT_EQ(answers.Meanwhile[0], before + "|on"); // the result written only after OK
    EXPECT_EQ(Form->v_out.Text(), "-274.75");
    EXPECT_EQ(Hands.SelectedText(Form->v_in), "-1");
}

struct OverflowRow
{
    std::string_view Action, FocusAfter; // the focus stays where the action left it
};
void PrintTo(const OverflowRow &row, std::ostream *os)
{
    *os << row.Action << ", the focus on " << row.FocusAfter;
}
class OverflowRows : public MainForm, public testing::WithParamInterface<OverflowRow>
{ };

TEST_P(OverflowRows, OverflowReachesTheReportAndTheWindowGoesOn)
{
    const auto &row = GetParam();
    Choose(Form->meas, 6);
    // Celsius on both sides, so that Swap'em keeps an input that overflows
    // (a Fahrenheit input never does).
    Choose(Form->m_out, 0);
    TypeInput("1e308");
    Hands.Click(Form->v_in); // the cursor put in the text: nothing selected
    ASSERT_EQ(Hands.SelectedText(Form->v_in), "");
    // While the report is up: the result of before, the select-all never ran.
    Answers answers([this] { return Form->v_out.Text() + "|" + Hands.SelectedText(Form->v_in); });
    if (row.Action == "calc" || row.Action == "swpem") {
        Hands.Click(Named(row.Action));
    } else if (row.Action == "enter") {
        Hands.Press(Key::Enter);
    } else if (row.Action == "step") {
        Form->m_out.SetFocus();
        Hands.Press(Key::Down);
    } else {
        Hands.Pick(Form->meas, 6);
        // The lists were refilled before the error cut the handler short.
        EXPECT_EQ(Form->m_out.Text(), "Kelvin");
    }
    ASSERT_EQ(answers.Boxes.size(), 1u);
    const auto &box = answers.Boxes[0];
    EXPECT_EQ(box.Text, "Floating point overflow.");
    EXPECT_EQ(box.Caption, "Zintaro");
    EXPECT_TRUE(box.Stop);
    EXPECT_EQ(box.Owner, ""); // the application's, over none of the windows
    EXPECT_EQ(answers.Meanwhile[0], "1|");
    EXPECT_EQ(Form->v_out.Text(), "1"); // the result of before, left as it was
    EXPECT_TRUE(Form->swpem.Enabled());
    EXPECT_EQ(Hands.FocusName(), row.FocusAfter);
    TypeInput("100");
    Hands.Press(Key::Enter);
    EXPECT_EQ(answers.Boxes.size(), 1u);
    const auto expected
        = convert::ConvertValue(6, Form->m_in.ItemIndex(), Form->m_out.ItemIndex(), "100");
    EXPECT_EQ(Form->v_out.Text(), *expected.Text);
}

const OverflowRow OverflowCases[] = {
    { "calc", "calc" },
    { "swpem", "swpem" },
    { "enter", "v_in" },
    { "step", "m_out" },
    { "measure", "meas" },
};
INSTANTIATE_TEST_SUITE_P(Actions, OverflowRows, testing::ValuesIn(OverflowCases),
    [](const auto &param) { return std::string(param.param.Action); });

struct StepRow
{
    std::string_view List;
    Key Step;
    std::vector<std::string> Selections;
};
void PrintTo(const StepRow &row, std::ostream *os)
{
    *os << row.List;
}
class StepRows : public MainForm, public testing::WithParamInterface<StepRow>
{ };

// Far below the lowest temperature every conversion warns once, so the
// warnings count the conversions.
TEST_P(StepRows, ArrowStepsConvertOncePerStep)
{
    const auto &row = GetParam();
    Choose(Form->meas, 6);
    TypeInput("-1000");
    auto &list = static_cast<toolkit::DropDownList &>(Named(row.List));
    list.SetFocus();
    Answers answers([&list] { return list.Text(); });
    for (std::size_t step = 0; step < row.Selections.size(); ++step) {
        Hands.Press(row.Step);
        ASSERT_EQ(answers.Boxes.size(), step + 1);
        EXPECT_EQ(answers.Meanwhile.back(), row.Selections[step]);
        const auto expected
            = convert::ConvertValue(6, Form->m_in.ItemIndex(), Form->m_out.ItemIndex(), "-1000");
        EXPECT_EQ(Form->v_out.Text(), *expected.Text);
    }
    // At the end of the list a further step selects nothing and converts nothing.
    Hands.Press(row.Step);
    EXPECT_EQ(answers.Boxes.size(), row.Selections.size());
    // Swap'em sets both positions itself: one conversion, not three.
    Hands.Click(Form->swpem);
    EXPECT_EQ(answers.Boxes.size(), row.Selections.size() + 1);
}

const StepRow StepCases[] = {
    { "m_out", Key::Up, { "Fahrenheit", "Celsius" } },
    { "m_in", Key::Down, { "Fahrenheit", "Kelvin" } },
};
INSTANTIATE_TEST_SUITE_P(Lists, StepRows, testing::ValuesIn(StepCases),
    [](const auto &param) { return std::string(param.param.List); });

TEST_F(MainForm, AboutLeavesEverythingAsItWas)
{
    TAboutBox box;
    AboutBox = &box;
    Choose(Form->meas, 4);
    Choose(Form->m_in, 3);
    TypeInput("42");
    Hands.Press(Key::Enter);
    const std::string before = State();
    {
        Answers answers([this] { return State(); });
        for (std::size_t showing = 1; showing <= 2; ++showing) {
            Hands.Click(Form->abt);
            ASSERT_EQ(answers.Others.size(), showing);
            EXPECT_EQ(answers.Others.back(), "About");
            EXPECT_EQ(answers.Meanwhile.back(), before);
            EXPECT_EQ(State(), before);
        }
    }
    EXPECT_FALSE(box.Visible());
    EXPECT_TRUE(Form->Enabled());
    AboutBox = nullptr;
}

// A window never shown: no control can take the focus, and the handlers
// that only try to move it carry on without a report.
TEST(HiddenForm, FocusThatCannotMoveIsIgnored)
{
    convert::DecimalMark = '.';
    Tmeas_form form;
    Answers answers;
    form.calcClick();
    form.swpemClick();
    forms::TheDriver().Settle();
    EXPECT_TRUE(answers.Boxes.empty());
    EXPECT_EQ(form.m_in.Text(), "rod");
    EXPECT_EQ(form.v_out.Text(), "126.339285714286");
}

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

struct PasteRow
{
    std::string Name, Text;
    bool Number; // a number, or "Error!"
};
void PrintTo(const PasteRow &row, std::ostream *os)
{
    *os << row.Name;
}
class PasteRows : public MainForm, public testing::WithParamInterface<PasteRow>
{ };

// Whatever is pasted, the box keeps the whole text, Enter shows what the
// core says for it, and the window goes on working.
TEST_P(PasteRows, PastedTextConvertsAndTheWindowGoesOn)
{
    const auto &row = GetParam();
    Form->v_in.SetFocus();
    Form->v_in.SelectAll();
    Hands.Paste(row.Text);
    ASSERT_EQ(Form->v_in.Text().size(), row.Text.size()); // no length limit
    EXPECT_TRUE(Form->v_in.Text() == row.Text);
    EXPECT_TRUE(Form->calc.Enabled());
    Hands.Press(Key::Enter);
    const convert::ConvertOutcome expected = convert::ConvertValue(
        Form->meas.ItemIndex(), Form->m_in.ItemIndex(), Form->m_out.ItemIndex(), row.Text);
    ASSERT_TRUE(expected.Text.has_value());
    EXPECT_EQ(*expected.Text != "Error!", row.Number);
    EXPECT_EQ(Form->v_out.Text(), *expected.Text);
    EXPECT_EQ(Form->swpem.Enabled(), row.Number);
    EXPECT_EQ(Hands.SelectedText(Form->v_in).size(), row.Text.size());

    Hands.Type(U'1'); // over the selected text
    EXPECT_EQ(Form->v_in.Text(), "1");
    Hands.Press(Key::Enter);
    EXPECT_EQ(Form->v_out.Text(), "0.00791519434628975");
    EXPECT_TRUE(Form->swpem.Enabled());
}

constexpr std::size_t MiB = 1 << 20;
const std::string TenThousandDigits = "1" + std::string(9999, '0');
// The largest extended value is about 1.18973e4932.
const PasteRow PasteCases[] = {
    { "hundred_kilobytes_after_a_digit", "1" + std::string(99999, 'x'), false },
    { "one_among_a_mebibyte_of_spaces", std::string(MiB / 2, ' ') + "1" + std::string(MiB / 2, ' '),
        true },
    { "space_past_the_first_32k_makes_it_invalid", "5" + std::string(40000, ' ') + "x", false },
    { "ten_thousand_digits", TenThousandDigits, false },
    { "ten_thousand_digits_as_a_fraction", "0." + TenThousandDigits, false },
    { "ten_thousand_leading_zeros", std::string(10000, '0') + "12.5", true },
    { "digit_string_just_inside_the_range", "1189" + std::string(4929, '0'), true },
    { "digit_string_just_beyond_the_range", "1190" + std::string(4929, '0'), false },
    { "beyond_the_range_however_scaled_down", "1" + std::string(4933, '0') + "E-4933", false },
    { "long_exponent", "1E" + std::string(10000, '9'), false },
    { "control_bytes", "1\x01\x02\x1b[2J\x7f", false },
    { "tab_before_a_number", "\t5", false },
    { "latin1_high_characters", "1\u00a0\u00ff\u00e9", false },
    { "fullwidth_digits", "\uff11\uff12\uff13", false },
    { "arabic_indic_digits", "\u0661\u0662\u0663", false },
    { "minus_sign_not_hyphen", "\u22125", false },
    { "no_break_space_after", "5\u00a0", false },
    { "cyrillic_and_emoji", "\u0430\u0440\u0448\u0438\u043d \U0001F600", false },
    { "right_to_left_mark", "\u200f12", false },
};
INSTANTIATE_TEST_SUITE_P(Pastes, PasteRows, testing::ValuesIn(PasteCases),
    [](const auto &param) { return param.param.Name; });

// Hints. The pointer first rests on a label without a hint, so that no
// hint of before is up or pending. How long a hint waits is told by the
// window system's own timers (Driver::WaitFor), never by a clock the
// test reads.

bool AHintShows()
{
    return !forms::TheDriver().ShownHint().empty();
}

// A bound for what must come: generous, since a loaded machine runs late,
// and the wait ends as soon as it comes.
constexpr int Comes = 10000;
// Short of a full pause by more than any timer's grain.
int ShortOfThePause()
{
    return toolkit::HintPause() - 100;
}

TEST_F(MainForm, HintShowsAfterThePauseForTheDisplayTimeAndOnce)
{
    EXPECT_EQ(toolkit::HintPause(), 1000); // set by the window's creation
    Hands.RestPointer(Form->Label3);
    EXPECT_FALSE(Hands.WaitFor(AHintShows, ShortOfThePause(), [this] {
        Hands.RestPointer(Form->calc);
    })) << "the hint came before the pause";
    // Timed from before it came up, it is still up the display time later.
    bool cameUp = false;
    std::string text;
    EXPECT_FALSE(Hands.WaitFor([&] { return cameUp && !AHintShows(); }, toolkit::HintDisplayTime,
        [&] {
            cameUp = Hands.WaitFor(AHintShows, Comes);
            text = Hands.ShownHint();
        }))
        << "the hint went before the display time";
    ASSERT_TRUE(cameUp) << "no hint on calc";
    EXPECT_EQ(text, "Calculates Out value...");
    EXPECT_TRUE(Hands.WaitFor([] { return !AHintShows(); }, Comes))
        << "the hint stayed up past the display time";
    // Resting on, or moving about, the same control does not bring it back.
    EXPECT_FALSE(Hands.WaitFor(AHintShows, toolkit::HintPause() + 500, [this] {
        Hands.RestPointer(Form->calc);
    })) << "the hint came back without the pointer leaving";
}

TEST_F(MainForm, HintSwitchesQuicklyStraightOntoAnotherControl)
{
    Hands.RestPointer(Form->Label3);
    Hands.RestPointer(Form->calc);
    ASSERT_TRUE(Hands.WaitFor(AHintShows, Comes)) << "no hint on calc";
    std::string meanwhile = "?";
    EXPECT_FALSE(Hands.WaitFor(AHintShows, toolkit::HintSwitchPause / 2, [&] {
        Hands.RestPointer(Form->swpem);
        meanwhile = Hands.ShownHint();
    })) << "the next hint came at once";
    EXPECT_EQ(meanwhile, "") << "the first hint stayed up";
    // Well within the full pause.
    EXPECT_TRUE(Hands.WaitFor(AHintShows, toolkit::HintPause() / 2)) << "no quick hint on swpem";
    EXPECT_EQ(Hands.ShownHint(), "Swaps In and Out units...");
}

struct PressRow
{
    std::string_view Name;
    void (*Press)(forms::Driver &hands, Tmeas_form &form);
};
void PrintTo(const PressRow &row, std::ostream *os)
{
    *os << row.Name;
}
class HintPresses : public MainForm, public testing::WithParamInterface<PressRow>
{ };

// Any key or button press hides a hint, as does a move onto a place without
// one; the next hint, on the same control, waits the full pause again.
TEST_P(HintPresses, HideTheHintAndTheNextWaitsTheFullPause)
{
    EXPECT_EQ(toolkit::HintPause(), 1000);
    Hands.RestPointer(Form->Label3);
    Hands.RestPointer(Form->calc);
    ASSERT_TRUE(Hands.WaitFor(AHintShows, Comes)) << "no hint on calc";
    GetParam().Press(Hands, *Form);
    EXPECT_EQ(Hands.ShownHint(), "") << "the hint stayed up";
    EXPECT_FALSE(Hands.WaitFor(AHintShows, ShortOfThePause(), [this] {
        Hands.RestPointer(Form->calc);
    })) << "the next hint came before the full pause";
    EXPECT_TRUE(Hands.WaitFor(AHintShows, Comes)) << "no hint on calc after that";
    EXPECT_EQ(Hands.ShownHint(), "Calculates Out value...");
}

const PressRow PressCases[] = {
    { "Shift", [](forms::Driver &hands, Tmeas_form &) { hands.Press(Key::Shift); } },
    { "Alt_F1_a_system_key",
        [](forms::Driver &hands, Tmeas_form &) { hands.Press(Key::F1, Alt); } },
    { "left_button_on_the_control",
        [](forms::Driver &hands, Tmeas_form &form) { hands.Click(form.calc); } },
    { "left_button_on_a_label",
        [](forms::Driver &hands, Tmeas_form &form) { hands.Click(form.Label3); } },
    { "moving_onto_a_place_without_a_hint",
        [](forms::Driver &hands, Tmeas_form &form) { hands.RestPointer(form.Label3); } },
};
INSTANTIATE_TEST_SUITE_P(Hints, HintPresses, testing::ValuesIn(PressCases),
    [](const auto &param) { return std::string(param.param.Name); });

// The About box on its own: its links' hints and hand.
struct LinkRow
{
    std::string_view Label, Hint;
    bool Hand;
};
void PrintTo(const LinkRow &row, std::ostream *os)
{
    *os << row.Label << ": " << (row.Hand ? "the hand" : "no hand") << ", "
        << (row.Hint.empty() ? std::string("no hint") : "the hint " + std::string(row.Hint));
}
class AboutLabels : public testing::TestWithParam<LinkRow>
{
protected:
    void SetUp() override { Hands.Show(Box); }
    void TearDown() override
    {
        Box.Hide();
        Hands.Settle();
    }

    forms::Driver &Hands = forms::TheDriver();
    TAboutBox Box;
};

// The pointer on a link is on that link: the hand, and the link's own hint.
TEST_P(AboutLabels, ThePointerOnALabelShowsItsHandAndHint)
{
    const auto &row = GetParam();
    toolkit::Label *label = nullptr;
    for (toolkit::Label *each : { &Box.Label2, &Box.Label4, &Box.Label5 })
        if (each->Name() == row.Label)
            label = each;
    ASSERT_NE(label, nullptr) << row.Label;
    Hands.RestPointer(Box.Label3);
    if (row.Hint.empty()) {
        EXPECT_FALSE(Hands.WaitFor(
            AHintShows, toolkit::HintPause() + 500, [&] { Hands.RestPointer(*label); }))
            << "a hint on " << row.Label;
    } else {
        Hands.RestPointer(*label);
        EXPECT_TRUE(Hands.WaitFor(AHintShows, Comes)) << "no hint on " << row.Label;
    }
    EXPECT_EQ(Hands.ShownHint(), row.Hint);
    EXPECT_EQ(Hands.PointerIsHand(), row.Hand);
}

const LinkRow LinkCases[] = {
    { "Label4", "Send a e-mail using your mail manager...", true },
    { "Label5", "Go to web-site using your browser...", true },
    { "Label2", "", false }, // the title
};
INSTANTIATE_TEST_SUITE_P(Links, AboutLabels, testing::ValuesIn(LinkCases),
    [](const auto &param) { return std::string(param.param.Label); });

} // namespace
