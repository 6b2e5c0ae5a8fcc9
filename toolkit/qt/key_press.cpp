#include "toolkit/qt/key_press.h"

#include "toolkit/error_report.h"
#include "toolkit/keys.h"

#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace toolkit::qt {

namespace {

class KeyPressFilter : public QObject
{
public:
    KeyPressFilter(QWidget *control, QtKeyPressHandler handler)
        : QObject(control)
        , Control(control)
        , Handler(std::move(handler))
    {
        control->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != Control || event->type() != QEvent::KeyPress)
            return false;
        const auto *press = static_cast<QKeyEvent *>(event);
        if (IsAccelerator(*press))
            return false;
        QChar key;
        if (press->key() == Qt::Key_Return || press->key() == Qt::Key_Enter)
            key = u'\r';
        else if (press->text().size() == 1)
            key = press->text().front();
        else
            return false;
        const bool finished = Guarded([&] { Handler(Control, key); });
        return !finished || key.isNull();
    }

private:
    QWidget *Control;
    QtKeyPressHandler Handler;
};

} // namespace

KeyChord ChordOf(const QKeyEvent &press)
{
    const Qt::KeyboardModifiers held = press.modifiers();
    const QString text = press.text();
    const char32_t character = text.isEmpty() ? 0
        : text.front().isHighSurrogate() && text.size() > 1
        ? QChar::surrogateToUcs4(text.at(0), text.at(1))
        : text.front().unicode();
    return { character, (held & Qt::ShiftModifier) != 0, (held & Qt::ControlModifier) != 0,
        (held & Qt::AltModifier) != 0 };
}

bool IsAccelerator(const QKeyEvent &press)
{
    return toolkit::IsAccelerator(ChordOf(press));
}

void OnKeyPress(QWidget *control, QtKeyPressHandler handler)
{
    // The control is the filter's parent and deletes it. With several filters on one control, the
    // last installed runs first.
    new KeyPressFilter(control, std::move(handler));
}

namespace {

// The window's keys before any control sees them: an accelerator presses
// its button at once (Qt's own shortcut would press it some 100 ms later,
// and a key typed meanwhile would go to the old control), and Alt+F4 closes
// the window where no window manager takes it.
class WindowKeys : public QObject
{
public:
    WindowKeys()
        : QObject(qApp)
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType()
            || (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress))
            return false;
        auto *press = static_cast<QKeyEvent *>(event);
        const KeyChord chord = ChordOf(*press);
        if (event->type() == QEvent::ShortcutOverride) {
            // Taken here, so that no shortcut of Qt's acts on it.
            if (toolkit::IsAccelerator(chord))
                event->accept();
            return false;
        }
        // A key taken here goes no further: not to the control, nor to its
        // parents.
        QWidget *window = static_cast<QWidget *>(watched)->window();
        if (press->key() == Qt::Key_F4 && press->modifiers() == Qt::AltModifier) {
            event->accept();
            window->close();
            return true;
        }
        if (!toolkit::IsAccelerator(chord))
            return false;
        event->accept(); // never typed, never a list's search
        if (!press->isAutoRepeat())
            Press(window, chord);
        return true;
    }

private:
    static void Press(QWidget *window, const KeyChord &chord)
    {
        const QList<QAbstractButton *> buttons = window->findChildren<QAbstractButton *>();
        std::vector<AcceleratorCandidate> candidates;
        candidates.reserve(static_cast<std::size_t>(buttons.size()));
        for (const QAbstractButton *button : buttons)
            candidates.push_back(
                { button->text().toStdString(), button->isEnabled() && button->isVisible() });
        const int target = AcceleratorTarget(candidates, chord);
        if (target < 0)
            return;
        QAbstractButton *button = buttons.at(target);
        button->setFocus(Qt::ShortcutFocusReason);
        button->click();
    }
};

} // namespace

void UseWindowKeys()
{
    static QPointer<WindowKeys> keys;
    if (!keys && qApp)
        keys = new WindowKeys;
}

} // namespace toolkit::qt
