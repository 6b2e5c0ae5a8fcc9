// Message boxes and the default error report on Win32.
#include "toolkit/error_report.h"

#include "toolkit/win32/native.h"
#include "toolkit/window.h"

namespace toolkit {

void ShowErrorBox(Window *owner, const std::string &text, const std::string &caption)
{
    // Without an owner the box is the application's: modal for the whole
    // thread, every window of the program waits for OK.
    HWND ownerWindow = owner ? win32::Handle(*owner) : nullptr;
    // The box gives the activation back to its owner but not the focus to
    // the owner's control, which the forms' windows keep for themselves.
    HWND focus = GetFocus();
    MessageBoxW(ownerWindow, win32::Wide(text).c_str(), win32::Wide(caption).c_str(),
        MB_OK | MB_ICONERROR | (owner ? MB_APPLMODAL : MB_TASKMODAL));
    if (focus && IsWindow(focus) && IsWindowVisible(focus) && IsWindowEnabled(focus))
        SetFocus(focus);
}

} // namespace toolkit
