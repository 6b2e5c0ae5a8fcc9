#include "toolkit/desktop_opener.h"

#include <QString>

#include <utility>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <shellapi.h>
#include <windows.h>
#else
#include <QProcess>
#include <QStringList>
#endif

namespace toolkit {

namespace {

std::function<void(const std::string &)> &Opener()
{
    static std::function<void(const std::string &)> opener;
    return opener;
}

void OpenWithDesktop(const std::string &address)
{
    const QString text = QString::fromStdString(address);
#ifdef _WIN32
    // The shell's open request: the target's default action, no parameters,
    // shown without taking the activation from our window.
    ShellExecuteW(nullptr, nullptr, reinterpret_cast<LPCWSTR>(text.utf16()), nullptr, nullptr,
        SW_SHOWNOACTIVATE);
#else
    // One argument to the opener: the address can never become a command.
    QProcess::startDetached(QStringLiteral("xdg-open"), QStringList { text });
#endif
}

} // namespace

void OpenAddress(const std::string &address)
{
    if (Opener())
        Opener()(address);
    else
        OpenWithDesktop(address);
}

void SetAddressOpener(std::function<void(const std::string &)> opener)
{
    Opener() = std::move(opener);
}

} // namespace toolkit
