// The application in a page: the title, the scale, the locale's notice, the
// message loop (the browser's own), the message boxes and the opener.
#include "toolkit/application.h"

#include "toolkit/backend.h"
#include "toolkit/dom/native.h"
#include "toolkit/dom/page.h"
#include "toolkit/error_report.h"
#include "toolkit/hint_machine.h"

#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <utility>

namespace toolkit {

namespace dom {

namespace {

std::function<void()> LocaleChanged;
int HintTimer = 0;

// The design's window-font text height, at 96 pixels per inch.
constexpr int DesignTextHeight = 13;

} // namespace

Colour ColourOf(const Paint &paint)
{
    if (const auto *colour = std::get_if<Colour>(&paint))
        return *colour;
    switch (std::get<SystemColour>(paint)) {
    case SystemColour::Window:
    case SystemColour::ButtonHighlight:
        return colours::White;
    case SystemColour::ButtonText:
        return colours::Black;
    case SystemColour::ButtonShadow:
        return Colour { 128, 128, 128 };
    case SystemColour::ButtonFace:
    case SystemColour::InactiveCaptionText:
    case SystemColour::ScrollBar:
        break;
    }
    // Silver: the face, the scroll bar and the inactive caption's text of
    // the standard scheme.
    return Colour { 192, 192, 192 };
}

void ErrorBox(const std::string &text, const std::string &caption)
{
    if (ModalDepth() > 0) {
        // The page suspends one call at a time: a box inside a box blocks
        // the page the browser's way, with the same text.
        zdom_alert((caption + "\n\n" + text).c_str());
        return;
    }
    BeginModal(nullptr);
    zdom_error_box(text.c_str(), caption.c_str());
    EndModal();
}

void LocaleChange()
{
    if (LocaleChanged)
        LocaleChanged();
}

} // namespace dom

Application::Application(int &, char **)
{
    zdom_start();
    // Laid out at 96 pixels per inch (a CSS pixel), scaled by the ratio of
    // the window font's text height to the design's 13 where the browser's
    // fonts or its smallest font size make it another.
    const int height = zdom_text_height();
    zdom_set_scale(height > 0 ? static_cast<double>(height) / dom::DesignTextHeight : 1.0);
}

Application::~Application() = default;

void SetApplicationIcon(pictures::Picture picture)
{
    dom::SetIcon(picture);
}

void SetDesktopName(const std::string &) { }

void UseDesignLook()
{
    // The page's style sheet (dom.js) is the design's look.
}

void WhenLocaleChanges(std::function<void()> action)
{
    dom::LocaleChanged = std::move(action);
}

void QuitWhenSessionEnds()
{
    // A page that goes away ends with it; there is nothing to save.
}

int RunMessageLoop()
{
    // The browser's event loop is the message loop: main's frame is left as
    // it is, and the windows live on until the page goes.
    emscripten_exit_with_live_runtime();
    return 0;
}

void Quit()
{
    zdom_end();
}

void ShowErrorBox(Window *, const std::string &text, const std::string &caption)
{
    dom::ErrorBox(text, caption);
}

namespace backend {

void ShowApplicationTitle(const std::string &title)
{
    // The tab's text: the page's nearest thing to a task-bar button.
    zdom_set_title(title.c_str());
}

void OpenWithDesktop(const std::string &address)
{
    // Only the two kinds the program hands out: a script address or any
    // other scheme would run or open something no link of ours means.
    const auto colon = address.find(':');
    std::string scheme;
    for (char c : address.substr(0, colon == std::string::npos ? 0 : colon))
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "mailto" && scheme != "https" && scheme != "http") {
        std::fprintf(
            stderr, "zintaro: not opened, not a mail or web address: %s\n", address.c_str());
        return;
    }
    // Inside the user's click: a browser opens a new tab only then.
    zdom_open(address.c_str());
}

void HintChanged(Control &control)
{
    // The page tells the program of pointer moves over hinted controls only.
    zdom_set_class(control.Impl().Id, "zdom-hinted", !control.Hint().empty());
}

Rect PrimaryScreen()
{
    return { 0, 0, zdom_page_width(), zdom_page_height() };
}

void StartHintTimer(int milliseconds)
{
    StopHintTimer();
    dom::HintTimer = emscripten_set_timeout(
        [](void *) {
            dom::HintTimer = 0;
            Hints().TimerFired();
        },
        milliseconds, nullptr);
}

void StopHintTimer()
{
    if (dom::HintTimer)
        emscripten_clear_timeout(dom::HintTimer);
    dom::HintTimer = 0;
}

bool ShowHintWindow(const void *target)
{
    const auto *control = static_cast<const Native *>(target);
    if (!control || !control->Owner || !control->Owner->Visible() || control->Owner->Hint().empty())
        return false;
    zdom_hint(control->Owner->Hint().c_str());
    return true;
}

void HideHintWindow()
{
    zdom_hint(nullptr);
}

} // namespace backend

} // namespace toolkit
