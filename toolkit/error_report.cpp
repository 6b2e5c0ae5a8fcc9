#include "toolkit/error_report.h"

#include "runtime/errors.h"
#include "toolkit/application.h"
#include "toolkit/desktop.h"

#include <QGridLayout>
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
    // Wide enough that the title bar shows the whole caption beside its
    // buttons, as a Windows message box widens for its caption.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout())) {
        QFont title = box.font();
        title.setBold(true);
        const int captionWidth = QFontMetrics(title).horizontalAdvance(caption);
        grid->setColumnMinimumWidth(
            grid->columnCount() - 1, captionWidth + 4 * title.pixelSize() + 40);
    }
    RunModal(box);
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
