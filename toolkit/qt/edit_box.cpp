#include "toolkit/qt/edit_box.h"

#include "toolkit/keys.h"
#include "toolkit/qt/key_press.h"
#include <QApplication>

#include <QFocusEvent>
#include <QKeyEvent>

#include <limits>

namespace toolkit::qt {

EditBox::EditBox(QWidget *parent)
    : QLineEdit(parent)
{
    setMaxLength(std::numeric_limits<int>::max()); // no length limit: a long paste is kept whole
    ShowSelection(false);
    // Qt turns the text cursor on, steady, whenever text is selected, even
    // in a box without the focus (the program's select-all after a pick in
    // a list): two controls would look focused.
    connect(this, &QLineEdit::selectionChanged, this, [this] {
        if (!hasFocus())
            HideCursor();
    });
}

void EditBox::setBackground(const QColor &colour)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Base, colour);
    setPalette(colours);
    ShowSelection(hasFocus());
}

void EditBox::keyPressEvent(QKeyEvent *event)
{
    // An accelerator whose button is disabled, or that no button has, ends
    // here instead of being typed.
    if (IsAccelerator(*event)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void EditBox::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    // Coming back to the window or from a menu is not entering the box.
    const EntryCause cause = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason
        ? EntryCause::WindowReturn
        : reason == Qt::MouseFocusReason && (QGuiApplication::mouseButtons() & Qt::LeftButton)
        ? EntryCause::LeftClick
        : reason == Qt::OtherFocusReason ? EntryCause::Program
                                         : EntryCause::Keyboard;
    if (SelectsAllOnEntry(cause))
        selectAll();
    ShowSelection(true);
}

void EditBox::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    ShowSelection(false);
}

void EditBox::HideCursor()
{
    // Qt hides the cursor as the focus leaves: the same notice, with a
    // reason that keeps the selection.
    QFocusEvent leave(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QLineEdit::focusOutEvent(&leave);
}

void EditBox::ShowSelection(bool visible)
{
    const QPalette normal = QApplication::palette(this);
    QPalette colours = palette();
    for (const auto group : { QPalette::Active, QPalette::Inactive }) {
        colours.setColor(group, QPalette::Highlight,
            visible ? normal.color(group, QPalette::Highlight)
                    : colours.color(group, QPalette::Base));
        colours.setColor(group, QPalette::HighlightedText,
            visible ? normal.color(group, QPalette::HighlightedText)
                    : colours.color(group, QPalette::Text));
    }
    setPalette(colours);
}

} // namespace toolkit::qt
