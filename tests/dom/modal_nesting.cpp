// A page program for the one case the forms never reach: a box asked for
// while a modal loop already waits. The page can suspend one call at a time,
// so a message box inside a box blocks the browser's way (its alert), and a
// second modal window is refused with an error the report shows.
//
//   "open"  (on main) shows "box" modally, then writes its result in "result"
//   "warn"  (on box)  shows a message box, then writes "warned"
//   "again" (on box)  asks for the modal window "second"
//   "ok"    (on box)  ends the box with result 1
#include "toolkit/application.h"
#include "toolkit/error_report.h"
#include "toolkit/label.h"
#include "toolkit/push_button.h"
#include "toolkit/window.h"

#include <string>

namespace {

struct Windows
{
    toolkit::Window Main { "main", toolkit::Frame::Sizeable };
    toolkit::PushButton Open { Main, "open" };
    toolkit::Label Result { Main, "result" };
    toolkit::Window Box { "box", toolkit::Frame::Dialog };
    toolkit::PushButton Warn { Box, "warn" };
    toolkit::PushButton Again { Box, "again" };
    toolkit::PushButton Ok { Box, "ok" };
    toolkit::Window Second { "second", toolkit::Frame::Dialog };

    Windows()
    {
        Main.SetOuterSize(300, 200, 200, 100);
        Box.SetClientSize(240, 60);
        Second.SetClientSize(100, 40);
        const auto button = [](toolkit::PushButton &push, const char *caption, int left, int top) {
            push.SetCaption(caption);
            push.SetBounds({ left, top, 70, 24 });
        };
        button(Open, "&Open", 10, 10);
        button(Warn, "&Warn", 5, 20);
        button(Again, "A&gain", 85, 20);
        button(Ok, "OK", 165, 20);
        Result.SetBounds({ 10, 50, 200, 13 });
        Result.SetAutoSize(toolkit::AutoSize::ToText);
        Main.SetTabOrder({ &Open });
        Box.SetTabOrder({ &Warn, &Again, &Ok });
        Box.SetActiveControl(Ok);

        Open.OnClick = [this] {
            toolkit::Guarded([this] {
                Result.SetText("result " + std::to_string(static_cast<int>(Box.ShowModal())));
            });
        };
        Warn.OnClick = [this] {
            toolkit::ShowErrorBox(&Box, "Nested", "Caption");
            Result.SetText("warned");
        };
        Again.OnClick = [this] { toolkit::Guarded([this] { Second.ShowModal(); }); };
        Ok.OnClick = [this] { Box.EndModal(toolkit::ModalResult::Ok); };
    }
};

} // namespace

int main(int argc, char *argv[])
{
    toolkit::Application application(argc, argv);
    toolkit::SetApplicationTitle("Nesting");
    // Made once for the page's whole life: main's own frame does not outlive
    // the message loop's start.
    auto *windows = new Windows;
    windows->Main.Show();
    return toolkit::RunMessageLoop();
}
