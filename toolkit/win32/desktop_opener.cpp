// The shell's open request for the About box's two links.
#include "toolkit/desktop_opener.h"

#include "toolkit/win32/native.h"

#include <shellapi.h>

#include <utility>

namespace toolkit {

namespace {

std::function<void(const std::string &)> &Opener()
{
    static std::function<void(const std::string &)> opener;
    return opener;
}

void OpenWithShell(const std::string &address)
{
    // The target's default action, no parameters, no working folder, shown
    // without taking the activation from our window; the result is ignored.
    ShellExecuteW(win32::ApplicationWindow(), nullptr, win32::Wide(address).c_str(), nullptr,
        nullptr, SW_SHOWNOACTIVATE);
}

} // namespace

void OpenAddress(const std::string &address)
{
    if (Opener())
        Opener()(address);
    else
        OpenWithShell(address);
}

void SetAddressOpener(std::function<void(const std::string &)> opener)
{
    Opener() = std::move(opener);
}

} // namespace toolkit
