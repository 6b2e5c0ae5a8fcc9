// A drop-down list the user can only choose from (no typing into it).
//
// selected(index) means "the user chose": a pick in the open list, or one
// step of the keyboard (each arrow key, Home, End, Page Up/Down, each letter
// that moves to another item) or of the wheel on the closed list, raised
// after the list already shows the new item. The program's own
// setCurrentIndex, addItem and clear raise nothing.
//
// A letter on the closed list steps to the next item after the shown one
// that starts with it, round to the top, however quickly it is pressed
// again: "y", "y" on [yard, mile, yarn] goes yard -> yarn -> yard. Alt with a
// letter is an accelerator and never searches the list.
#pragma once

#include <QComboBox>

namespace toolkit::qt {

class DropDownList : public QComboBox
{
    Q_OBJECT
public:
    explicit DropDownList(QWidget *parent = nullptr);

    // Height of each item in the open list, in pixels.
    void setItemHeight(int pixels);
    int itemHeight() const { return ItemHeight; }

    void showPopup() override;

signals:
    void selected(int index);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool StepToLetter(const QString &letter);

    int ItemHeight = 0;
    int ListItemHeight = 0; // what the open list has been given
};

} // namespace toolkit::qt
