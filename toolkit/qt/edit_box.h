// A single-line edit box that behaves as the window code expects:
// - entering it other than by a left-button click (Tab, Shift+Tab, an
//   accelerator, the program moving the focus, a right click) selects its
//   whole text;
// - its selection is not drawn while it has no focus, so a select-all done
//   from another control shows only once the box is entered.
// - Alt with a letter is an accelerator and never typed into it.
// textEdited() is its text-change event: only the user's edits raise it.
#pragma once

#include <QLineEdit>

namespace toolkit::qt {

class EditBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit EditBox(QWidget *parent = nullptr);

    // Sets the background (the palette's Base role) and keeps the hidden
    // selection in step with it.
    void setBackground(const QColor &colour);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void ShowSelection(bool visible);
    void HideCursor();
};

} // namespace toolkit::qt
