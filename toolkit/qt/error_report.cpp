#include "toolkit/error_report.h"

#include "toolkit/qt/desktop.h"
#include "toolkit/qt/native.h"
#include "toolkit/window.h"

#include <QGridLayout>
#include <QMessageBox>

namespace toolkit {

void ShowErrorBox(Window *owner, const std::string &text, const std::string &caption)
{
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(caption),
        QString::fromStdString(text), QMessageBox::Ok, owner ? qt::Widget(*owner) : nullptr);
    // Modal for the whole application: every other window waits for OK.
    box.setWindowModality(Qt::ApplicationModal);
    // Wide enough that the title bar shows the whole caption beside its
    // buttons, as a Windows message box widens for its caption.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout())) {
        QFont title = box.font();
        title.setBold(true);
        const int captionWidth = QFontMetrics(title).horizontalAdvance(box.windowTitle());
        grid->setColumnMinimumWidth(
            grid->columnCount() - 1, captionWidth + 4 * title.pixelSize() + 40);
    }
    qt::RunModal(box);
}

} // namespace toolkit
