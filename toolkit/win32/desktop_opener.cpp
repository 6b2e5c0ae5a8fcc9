// The shell's open request for the About box's two links.
#include "toolkit/backend.h"

#include "toolkit/win32/native.h"

namespace toolkit::backend {

namespace {

using ShellExecuteFunction = HINSTANCE(WINAPI *)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);

// The shell's library is loaded at the first request, from the system
// folder only: a start that opens nothing does not pay for it.
ShellExecuteFunction ShellExecuteEntry()
{
    static const ShellExecuteFunction entry = [] {
        HMODULE shell = LoadLibraryExW(L"shell32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        FARPROC found = shell ? GetProcAddress(shell, "ShellExecuteW") : nullptr;
        return reinterpret_cast<ShellExecuteFunction>(reinterpret_cast<void (*)()>(found));
    }();
    return entry;
}

} // namespace

void OpenWithDesktop(const std::string &address)
{
    // The target's default action, no parameters, no working folder, shown
    // without taking the activation from our window; the result is ignored.
    if (const ShellExecuteFunction execute = ShellExecuteEntry())
        execute(win32::ApplicationWindow(), nullptr, win32::Wide(address).c_str(), nullptr, nullptr,
            SW_SHOWNOACTIVATE);
}

} // namespace toolkit::backend
