// Hints on Win32: the common controls' tool tip, one for each window, with
// the application's three timings.
#include "toolkit/hints.h"

#include "toolkit/win32/native.h"

#include <commctrl.h>

namespace toolkit {

namespace win32 {

namespace {

// Gives each top-level window one tool tip, created when a control in it first gets a hint, and
// registers the controls there as tools. Pause is shared by them all: SetHintPause stores it and
// then updates the existing tool tips, while later ones read it at their creation.
int Pause = DefaultHintPause;

void SetTimes(HWND tooltip)
{
    SendMessageW(tooltip, TTM_SETDELAYTIME, TTDT_INITIAL, Pause);
    SendMessageW(tooltip, TTM_SETDELAYTIME, TTDT_RESHOW, HintSwitchPause);
    SendMessageW(tooltip, TTM_SETDELAYTIME, TTDT_AUTOPOP, HintDisplayTime);
}

} // namespace

void SetHint(Native &control, const std::wstring &text)
{
    HWND top = GetAncestor(control.Handle, GA_ROOT);
    Native *window = Find(top);
    // Outside the backend's own windows there is no record to hold a tool tip, so the hint is not
    // stored either.
    if (!window)
        return;
    if (!window->Tooltip) {
        window->Tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
            WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
            CW_USEDEFAULT, top, nullptr, Instance(), nullptr);
        SetTimes(window->Tooltip);
    }
    control.Hint = text;
    TTTOOLINFOW tool {};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = top;
    tool.uId = reinterpret_cast<UINT_PTR>(control.Handle);
    tool.lpszText = control.Hint.data();
    // A tool is known by its window and id, so the old entry goes before the new text is added. An
    // empty text stops after the removal.
    SendMessageW(window->Tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    if (!text.empty())
        SendMessageW(window->Tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void ApplyHintTimes()
{
    for (Native *window : TopLevels())
        if (window->Tooltip)
            SetTimes(window->Tooltip);
}

int HintPauseNow()
{
    return Pause;
}

void SetPause(int milliseconds)
{
    Pause = milliseconds;
}

} // namespace win32

void SetHintPause(int milliseconds)
{
    win32::SetPause(milliseconds);
    win32::ApplyHintTimes();
}

int HintPause()
{
    return win32::HintPauseNow();
}

} // namespace toolkit
