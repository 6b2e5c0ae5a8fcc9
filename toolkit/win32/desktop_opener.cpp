// The shell's open request for the About box's two links.
#include "toolkit/backend.h"

#include "toolkit/win32/native.h"

#include <shellapi.h>

namespace toolkit::backend {

void OpenWithDesktop(const std::string &address)
{
    // The target's default action, no parameters, no working folder, shown
    // without taking the activation from our window; the result is ignored.
    ShellExecuteW(win32::ApplicationWindow(), nullptr, win32::Wide(address).c_str(), nullptr,
        nullptr, SW_SHOWNOACTIVATE);
}

} // namespace toolkit::backend
