// The freedesktop opener for the About box's two links.
#include "toolkit/backend.h"

#include <QProcess>
#include <QString>
#include <QStringList>

namespace toolkit::backend {

void OpenWithDesktop(const std::string &address)
{
    // One argument to the opener: the address can never become a command.
    QProcess::startDetached(
        QStringLiteral("xdg-open"), QStringList { QString::fromStdString(address) });
}

} // namespace toolkit::backend
