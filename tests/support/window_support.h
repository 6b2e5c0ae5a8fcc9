// Helpers shared by the window tests: a user's pick in a drop-down list made
// with the mouse in the open list, and an answerer for modal boxes that
// records what each box showed and what the window showed meanwhile.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

namespace testing_support {

// Opens the list and clicks the item, as the user does.
inline bool Pick(QComboBox *list, int index)
{
    list->showPopup();
    QAbstractItemView *view = list->view();
    if (!QTest::qWaitForWindowExposed(view->window()))
        return false;
    const QModelIndex item = view->model()->index(index, list->modelColumn(), view->rootIndex());
    view->scrollTo(item);
    const QPoint centre = view->visualRect(item).center();
    QTest::mouseMove(view->viewport(), centre);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
    return !view->window()->isVisible();
}

inline bool Pick(QComboBox *list, const QString &text)
{
    const int index = list->findText(text);
    return index >= 0 && Pick(list, index);
}

struct SeenBox
{
    QString Text;
    QString Caption;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons Buttons;
    QWidget *Owner = nullptr;
    bool ApplicationModal = false;
    QString Meanwhile; // what Watch() returned while the box was up
};

// Answers every modal box that comes up while it lives: a message box with
// OK, any other modal window by closing it.
class ModalAnswerer
{
public:
    explicit ModalAnswerer(std::function<QString()> watch = {})
        : Watch(std::move(watch))
    {
        Timer.setInterval(5);
        QObject::connect(&Timer, &QTimer::timeout, [this] { Answer(); });
        Timer.start();
    }

    std::vector<SeenBox> Boxes;
    int OtherWindows = 0;

private:
    void Answer()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            SeenBox seen;
            seen.Text = box->text();
            seen.Caption = box->windowTitle();
            seen.Icon = box->icon();
            seen.Buttons = box->standardButtons();
            seen.Owner = box->parentWidget();
            seen.ApplicationModal = box->windowModality() == Qt::ApplicationModal;
            if (Watch)
                seen.Meanwhile = Watch();
            Boxes.push_back(seen);
            if (QAbstractButton *ok = box->button(QMessageBox::Ok))
                ok->click();
            else
                box->reject();
            return;
        }
        ++OtherWindows;
        modal->close();
    }

    std::function<QString()> Watch;
    QTimer Timer;
};

} // namespace testing_support
