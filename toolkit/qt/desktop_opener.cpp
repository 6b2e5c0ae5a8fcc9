#include "toolkit/desktop_opener.h"

#include <QString>

#include <utility>

#include <QProcess>
#include <QStringList>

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
    // One argument to the opener: the address can never become a command.
    QProcess::startDetached(QStringLiteral("xdg-open"), QStringList { text });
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
