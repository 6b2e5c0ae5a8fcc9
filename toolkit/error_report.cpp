#include "toolkit/error_report.h"

#include "runtime/errors.h"
#include "toolkit/application.h"

#include <QMessageBox>

namespace toolkit {

namespace {

ErrorBoxHook &Hook()
{
    static ErrorBoxHook hook;
    return hook;
}

} // namespace

void SetErrorBoxHook(ErrorBoxHook hook)
{
    Hook() = std::move(hook);
}

void ShowErrorBox(QWidget *owner, const QString &text, const QString &caption)
{
    if (Hook()) {
        Hook()(owner, text, caption);
        return;
    }
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, owner);
    // Modal for the whole application: every other window waits for OK.
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

QString ErrorReportText(const QString &message)
{
    return QString::fromUtf8(rtl::ReportText(message.toStdString()));
}

void ReportError(const QString &message)
{
    ShowErrorBox(nullptr, ErrorReportText(message), ApplicationTitle());
}

void ReportError(const std::exception &error)
{
    ReportError(QString::fromUtf8(error.what()));
}

} // namespace toolkit
