// What only Win32 has, in-process under wine: the main window's frame and
// its controls' styles, the task bar and the owners of the boxes, the locale
// notice, and the About box's keys, results and links. The forms' behaviour
// on every backend, the hints among it, is the forms suite's (tests/forms).
#include "about/about_box.h"
#include "app/meas_form.h"
#include "app/program.h"
#include "convert/number_text.h"
#include "tests/forms/application_environment.h"
#include "tests/win32/window_driver.h"
#include "toolkit/application.h"
#include "toolkit/desktop_opener.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace win32_testing;

namespace {

// Checks the main window and the About box by sending real window messages and reading back
// styles, texts, owners and focus. One fixture builds and shows a fresh form for each test; the
// other holds an About box and records the addresses its links would open. A modal box blocks its
// caller, so whatever must happen while it is up runs from a timer served by the box's own loop.
// That timer has to be set before the call that shows the box.
const auto *const Registered = testing::AddGlobalTestEnvironment(new forms::ApplicationEnvironment);

class MainWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        // The mark is a global that outlives the form, and the locale test leaves it a comma, so
        // each test starts from a known point.
        convert::DecimalMark = '.';
        Form = std::make_unique<Tmeas_form>();
        Form->Show();
        Pump();
    }
    void TearDown() override
    {
        Form.reset();
        // Messages still queued when the form goes are run here, not in the next test.
        Pump();
    }

    // The form's visible state as one string, for comparing before and after. The lists are asked
    // through the toolkit, the two fields through their native windows.
    std::string State() const
    {
        return Form->meas.Text() + "|" + Form->m_in.Text() + "|" + Form->m_out.Text() + "|"
            + Text(Form->v_in) + "|" + Text(Form->v_out);
    }

    std::unique_ptr<Tmeas_form> Form;
};

TEST_F(MainWindow, TheFrameAndTheControlsStyles)
{
    // "Measures:" in MS Sans Serif 8: the design's 49 x 13.
    EXPECT_EQ(Form->Label3.Bounds().Width, 49);
    EXPECT_EQ(Form->Label3.Bounds().Height, 13);
    // The outer size is the design's and the client keeps the controls' room.
    RECT outer, client;
    GetWindowRect(Handle(*Form), &outer);
    GetClientRect(Handle(*Form), &client);
    // The outer size is exact but the client is a minimum, as frame thickness is the system's: at
    // most 303 - 291 = 12 pixels may go to the sides and 210 - 178 = 32 to caption and borders.
    EXPECT_EQ(outer.right - outer.left, 303);
    EXPECT_EQ(outer.bottom - outer.top, 210);
    EXPECT_GE(client.right, 291);
    EXPECT_GE(client.bottom, 178);
    const auto style = static_cast<DWORD>(GetWindowLongW(Handle(*Form), GWL_STYLE));
    EXPECT_TRUE(style & WS_THICKFRAME);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & (WS_VSCROLL | WS_HSCROLL));
    EXPECT_EQ(Text(Handle(*Form)), "Zintaro v3.0");
    EXPECT_TRUE(SendMessageW(Handle(Form->v_out), EM_GETLIMITTEXT, 0, 0) >= 32767);
    EXPECT_TRUE(GetWindowLongW(Handle(Form->v_out), GWL_STYLE) & ES_READONLY);
    // The list kind is a number in the low two bits, not separate flags: simple is 1, drop-down 2,
    // drop-down list 3. Both bits are therefore compared.
    EXPECT_EQ(GetWindowLongW(Handle(Form->meas), GWL_STYLE) & 3, CBS_DROPDOWNLIST);
}

TEST_F(MainWindow, TheOneTaskBarButtonIsTheApplicationsAndReadsItsTitle)
{
    EXPECT_EQ(TaskBarButtons(), std::vector<std::string> { "Zintaro" });
    EXPECT_EQ(GetWindow(Handle(*Form), GW_OWNER), toolkit::win32::ApplicationWindow());
    EXPECT_EQ(Text(Handle(*Form)), "Zintaro v3.0");
    // While the About box is up it is owned by the main window and adds no
    // button; the range warning and the error report add none either.
    TAboutBox box;
    AboutBox = &box;
    std::vector<std::string> meanwhile;
    HWND owner = nullptr;
    {
        // The watch runs before the answerer posts the close, so both captures describe the box
        // while it is still up. This block also ends the first answerer before the second is made,
        // since they share one current pointer.
        ModalAnswerer answerer([&] {
            meanwhile = TaskBarButtons();
            owner = GetWindow(Handle(box), GW_OWNER);
            return std::string();
        });
        // Returns only once the box has closed, so the answerer must already be alive.
        SendMessageW(Handle(Form->abt), BM_CLICK, 0, 0);
        ASSERT_EQ(answerer.OtherWindows, std::vector<std::string> { "About" });
    }
    AboutBox = nullptr;
    EXPECT_EQ(owner, Handle(*Form));
    EXPECT_EQ(meanwhile, std::vector<std::string> { "Zintaro" });

    // The error report, over none of the windows, is the application's.
    Form->meas.SetItemIndex(6); // Celsius to Celsius: the value overflows as a Double
    Form->measClick();
    Form->m_out.SetItemIndex(0);
    // The largest Double is about 1.8e308, so a small factor is enough to overflow this value.
    SetWindowTextW(Handle(Form->v_in), L"1e308");
    // An empty string stands for the expected single button; any other count shows up as text in
    // Meanwhile.
    ModalAnswerer reports([] { return TaskBarButtons().size() == 1 ? "" : "a button"; });
    SendMessageW(Handle(Form->calc), BM_CLICK, 0, 0);
    Pump();
    ASSERT_EQ(reports.Boxes.size(), 1u);
    EXPECT_EQ(reports.Boxes[0].Text, "Floating point overflow.");
    EXPECT_EQ(reports.Boxes[0].Owner, toolkit::win32::ApplicationWindow());
    EXPECT_EQ(reports.Boxes[0].Meanwhile, "");
}

TEST_F(MainWindow, LocaleNoticeReloadsTheSeparatorOnly)
{
    const std::string before = State();
    // A deliberately wrong mark, so that a reload can be told from no reload.
    convert::DecimalMark = ',';
    SendMessageW(Handle(*Form), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
    EXPECT_EQ(convert::DecimalMark, '.'); // the user's locale here
    EXPECT_EQ(State(), before);
    convert::DecimalMark = ',';
    SendMessageW(Handle(*Form), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"Windows"));
    EXPECT_EQ(convert::DecimalMark, ','); // another setting: nothing reloaded
}

// The About box

class AboutBoxWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        // Clicks on links are recorded instead of starting the desktop's handler. The lambda holds
        // this fixture, so TearDown must remove it before the fixture dies.
        toolkit::SetAddressOpener(
            [this](const std::string &address) { Requests.push_back(address); });
    }
    void TearDown() override { toolkit::SetAddressOpener({}); }

    // Shows the box modally, does `whileShown` inside its loop; a box left
    // open is closed by OK after it.
    int RunModal(const std::function<void()> &whileShown)
    {
        struct Run
        {
            AboutBoxWindow *Self;
            std::function<void()> WhileShown;
        };
        // A timer callback cannot capture anything, so the pending run reaches it through this
        // static pointer.
        static Run *current = nullptr;
        Run run { this, whileShown };
        current = &run;
        SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR timer, DWORD) {
            // A thread timer repeats until killed, and the step may pump messages itself, so it is
            // stopped first.
            KillTimer(nullptr, timer);
            if (!current)
                return;
            Run *pending = current;
            // Cleared before the step runs, so a nested tick finds nothing to start again.
            current = nullptr;
            pending->WhileShown();
            if (IsWindowVisible(Handle(pending->Self->Box)))
                SendMessageW(Handle(pending->Self->Box.OKButton), BM_CLICK, 0, 0);
        });
        return static_cast<int>(Box.ShowModal());
    }

    TAboutBox Box;
    std::vector<std::string> Requests;
};

TEST_F(AboutBoxWindow, IsAFixedDialogOfItsClientSize)
{
    RECT client;
    GetClientRect(Handle(Box), &client);
    // A client rectangle starts at 0, 0, so right and bottom are its width and height.
    EXPECT_EQ(client.right, 298);
    EXPECT_EQ(client.bottom, 202);
    const auto style = static_cast<DWORD>(GetWindowLongW(Handle(Box), GWL_STYLE));
    EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_TRUE(GetWindowLongW(Handle(Box), GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
    EXPECT_EQ(Text(Handle(Box)), "About");
    EXPECT_FALSE(IsWindowVisible(Handle(Box)));
    EXPECT_TRUE(GetWindowLongW(Handle(Box.Edit1), GWL_STYLE) & ES_READONLY);
    EXPECT_TRUE(GetWindowLongW(Handle(Box.Edit2), GWL_STYLE) & ES_READONLY);
    EXPECT_EQ(Text(Box.Edit1), TAboutBox::HomepageRequest());
    // The numbers are left, top, width, height: the panel ends at 8 + 281 = 289, within the
    // client's 298.
    EXPECT_TRUE(Box.Panel1.Bounds() == (toolkit::Rect { 8, 5, 281, 165 }));
    EXPECT_TRUE(Box.OKButton.Bounds() == (toolkit::Rect { 111, 177, 75, 22 }));
    EXPECT_TRUE(Box.Edit1.Bounds() == (toolkit::Rect { 9, 136, 262, 21 }));
    EXPECT_TRUE(Box.Edit2.Bounds() == (toolkit::Rect { 146, 106, 124, 21 }));
    EXPECT_EQ(Box.Copyright.Bounds().Width, 83);
}

TEST_F(AboutBoxWindow, FocusStartsOnOkAndTabCyclesEditsAndOk)
{
    std::string visited;
    RunModal([&] {
        visited = FocusName();
        // Three Tabs over three stops: the last must come back to the button.
        for (int step = 0; step < 3; ++step) {
            Key(VK_TAB);
            visited += " " + FocusName();
        }
    });
    EXPECT_EQ(visited, "OKButton Edit1 Edit2 OKButton");
}

TEST_F(AboutBoxWindow, EnterClosesFromAnyControlAndEscapeDoesNothing)
{
    for (const toolkit::Control *control :
        std::initializer_list<const toolkit::Control *> { &Box.Edit1, &Box.Edit2, &Box.OKButton }) {
        bool stillOpenAfterEscape = false;
        bool closedByEnter = false;
        const int result = RunModal([&] {
            SetFocus(Handle(*control));
            Key(VK_ESCAPE);
            stillOpenAfterEscape = IsWindowVisible(Handle(Box))
                && toolkit::win32::Record(Box).Result == toolkit::ModalResult::None;
            Key(VK_RETURN);
            // Read before RunModal clicks OK on a box left open, which would also return 1 and
            // hide an Enter that did nothing.
            closedByEnter = toolkit::win32::Record(Box).Result == toolkit::ModalResult::Ok;
        });
        EXPECT_EQ(result, 1) << control->Name();
        EXPECT_TRUE(stillOpenAfterEscape) << control->Name();
        EXPECT_TRUE(closedByEnter) << control->Name();
    }
}

TEST_F(AboutBoxWindow, CloseBoxGivesTwoAndLaterShowingsKeepPositionAndFocus)
{
    POINT first {}, second {};
    EXPECT_EQ(RunModal([&] {
        RECT outer;
        GetWindowRect(Handle(Box), &outer);
        first = { outer.left, outer.top };
        // Uneven offsets show a box centred anew: from 200, 100 it must reappear at 143, 133.
        SetWindowPos(
            Handle(Box), nullptr, outer.left - 57, outer.top + 33, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        // Not the control focused at first, so a reset of the focus would be noticed.
        SetFocus(Handle(Box.Edit2));
        SendMessageW(Handle(Box), WM_CLOSE, 0, 0);
    }),
        2);
    std::string focus;
    RunModal([&] {
        RECT outer;
        GetWindowRect(Handle(Box), &outer);
        second = { outer.left, outer.top };
        focus = FocusName();
    });
    EXPECT_EQ(second.x, first.x - 57);
    EXPECT_EQ(second.y, first.y + 33);
    EXPECT_EQ(focus, "Edit2");
}

TEST_F(AboutBoxWindow, LinksHandExactTextsToTheShellAndLeaveTheBoxOpen)
{
    bool open = true;
    RunModal([&] {
        // The repeated link must make a second request of its own.
        for (const toolkit::Label *link : { &Box.Label4, &Box.Label4, &Box.Label5 }) {
            win32_testing::Click(*link, { 3, 3 });
            open = open && IsWindowVisible(Handle(Box));
        }
    });
    EXPECT_TRUE(open);
    // The space in the subject is expected as it is, not encoded.
    const std::string mail = "mailto:" + Text(Box.Edit2) + "?Subject=Zintaro 3.0";
    EXPECT_EQ(Requests, (std::vector<std::string> { mail, mail, Text(Box.Edit1) }));
}

TEST_F(AboutBoxWindow, QuitWhileShownEndsWithTheCloseBoxResult)
{
    // Last: the quit goes on to end the thread's loop, as the program's does.
    SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR timer, DWORD) {
        KillTimer(nullptr, timer);
        PostQuitMessage(0);
    });
    // Called directly, since RunModal would click OK and post no quit.
    EXPECT_EQ(Box.ShowModal(), toolkit::ModalResult::Cancel);
    EXPECT_FALSE(IsWindowVisible(Handle(Box)));
    MSG message;
    // The quit must still be queued after the box's loop took it; removing it keeps it from later
    // loops.
    EXPECT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

} // namespace
