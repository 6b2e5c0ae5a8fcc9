// Message boxes and the default error report on Win32.
#include "toolkit/error_report.h"

#include "toolkit/win32/native.h"
#include "toolkit/window.h"

#include <vector>

namespace toolkit {

void ShowErrorBox(Window *owner, const std::string &text, const std::string &caption)
{
    // Owned by the window it is shown over, or else by the application's
    // window: never a task-bar button of its own. Every window of the
    // program waits for OK.
    HWND ownerWindow = owner ? win32::Handle(*owner) : win32::ApplicationWindow();
    HWND active = GetActiveWindow();
    // The box gives the activation back to its owner but not the focus to
    // the owner's control, which the forms' windows keep for themselves.
    HWND focus = GetFocus();
    std::vector<HWND> disabled;
    for (Native *window : win32::TopLevels())
        if (window->Handle != ownerWindow && IsWindowEnabled(window->Handle)) {
            EnableWindow(window->Handle, FALSE);
            disabled.push_back(window->Handle);
        }
    MessageBoxW(ownerWindow, win32::Wide(text).c_str(), win32::Wide(caption).c_str(),
        MB_OK | MB_ICONERROR | MB_APPLMODAL);
    for (HWND window : disabled)
        EnableWindow(window, TRUE);
    if (active && IsWindow(active) && IsWindowVisible(active))
        SetActiveWindow(active);
    if (focus && IsWindow(focus) && IsWindowVisible(focus) && IsWindowEnabled(focus))
        SetFocus(focus);
}

} // namespace toolkit
