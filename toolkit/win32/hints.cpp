// Hints on Win32: the shared hint machine, fed by the message loop, shown in
// a tracking tool tip of the common controls, timed by one timer of the
// application window.
#include "toolkit/backend.h"
#include "toolkit/hint_machine.h"

#include "toolkit/win32/native.h"

#include <commctrl.h>

namespace toolkit {

namespace win32 {

namespace {

constexpr UINT_PTR HintTimer = 1;
// The hint's top edge sits this far below the pointer's hot spot, clear of
// the arrow.
constexpr int BelowPointer = 20;

// The control with a hint under a point of the window's client area: a
// label there, or else the window's own control.
Native *Hinted(HWND window, POINT client)
{
    // The forms' own windows carry records of their own; a window of another
    // kind (a list's drop-down) carries none.
    Native *control = FromWindow(window);
    if (!control)
        return nullptr;
    if (LabelNative *label = LabelAt(window, client))
        control = label;
    if (!control->Owner || control->Owner->Hint().empty())
        return nullptr;
    return control;
}

void Track(HWND window)
{
    TRACKMOUSEEVENT track { sizeof track, TME_LEAVE, window, 0 };
    TrackMouseEvent(&track);
}

HWND TooltipOf(Native &control)
{
    WindowNative *window = Find(GetAncestor(WindowOf(control), GA_ROOT));
    if (!window)
        return nullptr;
    if (!window->Tooltip) {
        window->Tooltip = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TRANSPARENT, TOOLTIPS_CLASSW,
            nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
            CW_USEDEFAULT, CW_USEDEFAULT, window->Handle, nullptr, Instance(), nullptr);
        TTTOOLINFOW tool {};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
        tool.hwnd = window->Handle;
        tool.lpszText = const_cast<wchar_t *>(L"");
        SendMessageW(window->Tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    return window->Tooltip;
}

HWND ShownTooltip = nullptr;

} // namespace

void FeedHints(const MSG &message)
{
    switch (message.message) {
    case WM_MOUSEMOVE:
        if (Native *control = Hinted(message.hwnd,
                { static_cast<short>(LOWORD(message.lParam)),
                    static_cast<short>(HIWORD(message.lParam)) })) {
            Track(message.hwnd);
            Hints().PointerOver(control);
        } else {
            Hints().PointerOver(nullptr);
        }
        break;
    case WM_MOUSELEAVE: {
        // Straight onto another control with a hint, or off to a place
        // without one: what is under the pointer now tells.
        POINT pointer;
        GetCursorPos(&pointer);
        HWND under = WindowFromPoint(pointer);
        ScreenToClient(under, &pointer);
        Hints().PointerOver(Hinted(under, pointer));
        break;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_MOUSEWHEEL:
        Hints().Pressed();
        break;
    default:
        break;
    }
}

void HintTimerFired()
{
    KillTimer(ApplicationWindow(), HintTimer);
    Hints().TimerFired();
}

} // namespace win32

namespace backend {

void HintChanged(Control &control)
{
    if (control.Hint().empty())
        Hints().Forget(&control.Impl());
}

void StartHintTimer(int milliseconds)
{
    SetTimer(
        win32::ApplicationWindow(), win32::HintTimer, static_cast<UINT>(milliseconds), nullptr);
}

void StopHintTimer()
{
    KillTimer(win32::ApplicationWindow(), win32::HintTimer);
}

bool ShowHintWindow(const void *target)
{
    auto *control = static_cast<Native *>(const_cast<void *>(target));
    HWND window = control ? win32::WindowOf(*control) : nullptr;
    if (!window || !IsWindow(window) || !IsWindowVisible(window) || !control->Owner)
        return false;
    HWND tooltip = win32::TooltipOf(*control);
    if (!tooltip)
        return false;
    control->Hint = win32::Wide(control->Owner->Hint());
    TTTOOLINFOW tool {};
    tool.cbSize = sizeof tool;
    tool.hwnd = GetAncestor(window, GA_ROOT);
    tool.lpszText = control->Hint.data();
    SendMessageW(tooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    POINT pointer;
    GetCursorPos(&pointer);
    SendMessageW(
        tooltip, TTM_TRACKPOSITION, 0, MAKELPARAM(pointer.x, pointer.y + win32::BelowPointer));
    SendMessageW(tooltip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    win32::ShownTooltip = tooltip;
    return true;
}

void HideHintWindow()
{
    if (!win32::ShownTooltip || !IsWindow(win32::ShownTooltip))
        return;
    TTTOOLINFOW tool {};
    tool.cbSize = sizeof tool;
    tool.hwnd = GetParent(win32::ShownTooltip);
    SendMessageW(win32::ShownTooltip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
    win32::ShownTooltip = nullptr;
}

} // namespace backend

} // namespace toolkit
