// The forms' driver on Qt: QTest's key and mouse events on the real widgets.
#include "tests/forms/driver.h"

#include "toolkit/qt/native.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace forms {

namespace {

Qt::KeyboardModifiers QtModifiers(unsigned modifiers)
{
    Qt::KeyboardModifiers held;
    if (modifiers & Shift)
        held |= Qt::ShiftModifier;
    if (modifiers & Ctrl)
        held |= Qt::ControlModifier;
    if (modifiers & Alt)
        held |= Qt::AltModifier;
    return held;
}

QPointer<QWidget> Shown; // the window shown last

// Where the window system delivers keys: the focused control, inside the
// modal box while one is up.
QWidget *Focus()
{
    QWidget *focus = QApplication::focusWidget();
    if (focus && !focus->isVisible())
        focus = nullptr; // a box closed a moment ago
    if (QWidget *modal = QApplication::activeModalWidget();
        modal && (!focus || focus->window() != modal))
        return modal->focusWidget() ? modal->focusWidget() : modal;
    if (!focus && Shown)
        return Shown->focusWidget() ? Shown->focusWidget() : Shown.data();
    return focus ? focus : QApplication::activeWindow();
}

// Whether the box, as Qt draws it now, shows a text cursor or a selection:
// it is drawn against a twin with the same text, look and cursor position
// that never had the focus nor a selection.
bool DrawsAFocusMark(QLineEdit &box)
{
    QLineEdit twin(box.parentWidget());
    twin.setGeometry(box.geometry());
    twin.setFont(box.font());
    twin.setPalette(box.palette());
    twin.setFrame(box.hasFrame());
    twin.setAlignment(box.alignment());
    twin.setReadOnly(box.isReadOnly());
    twin.setText(box.text());
    twin.setCursorPosition(box.cursorPosition());
    return box.grab().toImage() != twin.grab().toImage();
}

// Whether the window system has delivered a move of the pointer to a point:
// on a real X server the pointer is moved there and the move comes back
// later.
class MoveWatch : public QObject
{
public:
    explicit MoveWatch(QPoint at)
        : At(at)
    {
        qApp->installEventFilter(this);
    }
    ~MoveWatch() override { qApp->removeEventFilter(this); }
    MoveWatch(const MoveWatch &) = delete;
    MoveWatch &operator=(const MoveWatch &) = delete;

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
            const auto *pointer = static_cast<const QSinglePointEvent *>(event);
            if (pointer->globalPosition().toPoint() == At)
                Arrived = true;
        }
        return false;
    }

    const QPoint At;
    bool Arrived = false;
};

class QtDriver : public Driver
{
public:
    void Show(toolkit::Window &window) override
    {
        QWidget *widget = toolkit::qt::Widget(window);
        Shown = widget;
        widget->show();
        // Without a window manager nobody else makes it active.
        widget->activateWindow();
        if (!QTest::qWaitForWindowActive(widget))
            ADD_FAILURE() << "the window did not become active";
    }

    void Press(Key key, unsigned modifiers) override
    {
        static const Qt::Key keys[]
            = { Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab, Qt::Key_Space, Qt::Key_Backspace,
                  Qt::Key_Escape, Qt::Key_Up, Qt::Key_Down, Qt::Key_F1, Qt::Key_F4, Qt::Key_Shift };
        Qt::Key code = keys[static_cast<int>(key)];
        if (code == Qt::Key_Tab && (modifiers & Shift))
            code = Qt::Key_Backtab;
        Qt::KeyboardModifiers held = QtModifiers(modifiers);
        if (key == Key::KeypadEnter)
            held |= Qt::KeypadModifier;
        QTest::keyClick(Focus(), code, held);
    }

    void Type(char32_t character, unsigned modifiers) override
    {
        const QString text = QString::fromUcs4(&character, 1);
        const char32_t upper = character >= U'a' && character <= U'z' ? character - 32 : character;
        QTest::sendKeyEvent(
            QTest::Click, Focus(), static_cast<Qt::Key>(upper), text, QtModifiers(modifiers));
    }

    void Click(toolkit::Control &control) override
    {
        QTest::mouseClick(toolkit::qt::Widget(control), Qt::LeftButton);
    }

    void Pick(toolkit::DropDownList &list, int index) override
    {
        auto *box = toolkit::qt::Widget<QComboBox>(list);
        QTest::mousePress(box, Qt::LeftButton); // the list opens on the press
        QAbstractItemView *view = box->view();
        // A release this soon after the press that opened it would be taken
        // for the end of a drag.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        if (!QTest::qWaitFor([view] { return view->isVisible(); }))
            ADD_FAILURE() << "the list did not open";
        const QModelIndex wanted = view->model()->index(index, 0);
        view->scrollTo(wanted); // the list opens scrolled to the item shown
        const QPoint at = view->visualRect(wanted).center();
        QTest::mouseMove(view->viewport(), at);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        if (!QTest::qWaitFor([view] { return !view->isVisible(); }))
            ADD_FAILURE() << "the list stayed open after the pick";
    }

    void Paste(const std::string &text) override
    {
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
        QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
    }

    std::string FocusName() override
    {
        // After a modal box the window is active again a moment later; no
        // focus by then is an answer too (the empty name).
        if (Shown && Shown->isVisible())
            static_cast<void>(
                QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, 1000));
        QWidget *focus = QApplication::focusWidget();
        return focus ? focus->objectName().toStdString() : std::string();
    }

    bool ShowsFocusMark(toolkit::Control &control) override
    {
        QWidget *widget = toolkit::qt::Widget(control);
        auto *box = qobject_cast<QLineEdit *>(widget);
        return widget->hasFocus() || (box && DrawsAFocusMark(*box));
    }

    void WhenModal(std::function<void()> action) override
    {
        QTimer::singleShot(0, qApp, [action = std::move(action)] {
            if (QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 5000))
                action();
            else
                ADD_FAILURE() << "no modal box came up";
        });
    }

    std::string SelectedText(toolkit::EditBox &box) override
    {
        return toolkit::qt::Widget<QLineEdit>(box)->selectedText().toStdString();
    }

    void AnswerBoxes(std::function<void(const MessageSeen &)> seen,
        std::function<void(const std::string &)> other) override
    {
        Answerer = std::make_unique<QTimer>();
        Answerer->setInterval(5);
        QObject::connect(
            Answerer.get(), &QTimer::timeout, [seen = std::move(seen), other = std::move(other)] {
                QWidget *modal = QApplication::activeModalWidget();
                if (!modal || !modal->isVisible())
                    return;
                auto *box = qobject_cast<QMessageBox *>(modal);
                if (!box) {
                    if (other)
                        other(modal->windowTitle().toStdString());
                    modal->close();
                    return;
                }
                MessageSeen read;
                read.Text = box->text().toStdString();
                read.Caption = box->windowTitle().toStdString();
                read.Stop = box->icon() == QMessageBox::Critical;
                read.OkOnly = box->standardButtons() == QMessageBox::Ok;
                if (QWidget *owner = box->parentWidget())
                    read.Owner = owner->window()->objectName().toStdString();
                read.FormsBlocked = box->windowModality() == Qt::ApplicationModal;
                if (seen)
                    seen(read);
                if (QAbstractButton *ok = box->button(QMessageBox::Ok))
                    ok->click();
                else
                    box->reject();
            });
        Answerer->start();
    }

    void StopAnswering() override { Answerer.reset(); }

    void Settle() override { QCoreApplication::processEvents(); }

    void RestPointer(toolkit::Control &control) override
    {
        QWidget *widget = toolkit::qt::Widget(control);
        QPoint at = widget->mapToGlobal(widget->rect().center());
        // Qt moves nothing, and says nothing, for the point it is at.
        if (QCursor::pos() == at)
            at += QPoint(1, 1);
        Rested = widget;
        RestedAt = at;
        MoveWatch watch(at);
        QCursor::setPos(at);
        if (!QTest::qWaitFor([&watch] { return watch.Arrived; }, 5000))
            ADD_FAILURE() << "the pointer's move onto " << control.Name() << " never arrived";
    }

    bool PointerIsHand() override
    {
        if (!Rested)
            return false;
        QWidget *window = Rested->window();
        QWidget *under = window->childAt(window->mapFromGlobal(RestedAt));
        return (under ? under : window)->cursor().shape() == Qt::PointingHandCursor;
    }

    std::string ShownHint() override
    {
        // The backend's hint window, as it shows.
        for (QWidget *widget : QApplication::allWidgets())
            if (auto *hint = qobject_cast<QLabel *>(widget);
                hint && hint->objectName() == u"toolkit_hint" && hint->isVisible())
                return hint->text().toStdString();
        return {};
    }

    bool WaitFor(const std::function<bool()> &done, int milliseconds,
        const std::function<void()> &start) override
    {
        // Qt's hint timer is a precise one: so is this, so that neither is
        // moved for the other.
        QTimer timer;
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        bool fired = false, held = false;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            fired = true;
            held = done();
        });
        timer.start(milliseconds);
        if (start)
            start();
        while (!fired) {
            if (done())
                return true;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        return held;
    }

private:
    std::unique_ptr<QTimer> Answerer;
    QPointer<QWidget> Rested; // where the pointer was put to rest last
    QPoint RestedAt;
};

} // namespace

Driver &TheDriver()
{
    static QtDriver driver;
    return driver;
}

} // namespace forms
