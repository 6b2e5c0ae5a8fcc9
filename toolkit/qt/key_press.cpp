/*
 * Shows a widget's typed characters to a handler before the widget gets them. OnKeyPress()
 * attaches an event filter that passes over accelerators, found with IsAccelerator(), and keys
 * without a character, then calls the handler for the rest. Only a null key is acted on
 * afterwards: any other change leaves the original event to the widget.
 */
#include "toolkit/qt/key_press.h"

#include "toolkit/error_report.h"

#include <QEvent>
#include <QKeyEvent>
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

bool IsAccelerator(const QKeyEvent &press)
{
    const Qt::KeyboardModifiers held = press.modifiers();
    return (held & Qt::AltModifier) && !(held & Qt::ControlModifier) && !press.text().isEmpty()
        && press.text().front().isPrint();
}

void OnKeyPress(QWidget *control, QtKeyPressHandler handler)
{
    // The control is the filter's parent and deletes it. With several filters on one control, the
    // last installed runs first.
    new KeyPressFilter(control, std::move(handler));
}

} // namespace toolkit::qt
