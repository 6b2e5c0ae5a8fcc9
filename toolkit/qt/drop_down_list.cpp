#include "toolkit/qt/drop_down_list.h"

#include "toolkit/list_steps.h"
#include "toolkit/qt/key_press.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QStyledItemDelegate>

namespace toolkit::qt {

namespace {

class FixedHeightDelegate : public QStyledItemDelegate
{
public:
    FixedHeightDelegate(int height, QObject *parent)
        : QStyledItemDelegate(parent)
        , Height(height)
    { }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return { QStyledItemDelegate::sizeHint(option, index).width(), Height };
    }

private:
    int Height;
};

} // namespace

DropDownList::DropDownList(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(false);
    setInsertPolicy(QComboBox::NoInsert);
    // activated() is Qt's "the user chose" signal: the open list's pick and
    // each keyboard or wheel step on the closed list, never a program change.
    connect(this, &QComboBox::activated, this, &DropDownList::selected);
}

void DropDownList::setItemHeight(int pixels)
{
    // Given to the open list when it opens: Qt makes the list's pop-up window
    // the first time it is asked for, and three lists' pop-ups made with the
    // window would be over half a megabyte of start-up for nothing shown.
    ItemHeight = pixels;
}

void DropDownList::showPopup()
{
    if (ItemHeight > 0 && ItemHeight != ListItemHeight) {
        view()->setItemDelegate(new FixedHeightDelegate(ItemHeight, this));
        ListItemHeight = ItemHeight;
    }
    QComboBox::showPopup();
}

bool DropDownList::StepToLetter(const QString &letter)
{
    const char32_t character = letter.toUcs4().value(0);
    const int target = LetterStep(count(), currentIndex(), character,
        [this](int index) { return itemText(index).toStdString(); });
    if (target < 0)
        return false;
    setCurrentIndex(target);
    emit selected(target);
    return true;
}

void DropDownList::keyPressEvent(QKeyEvent *event)
{
    if (IsAccelerator(*event)) {
        event->accept();
        return;
    }
    // Qt's own search joins letters typed in quick succession into one word,
    // so a second quick "s" looks for "ss" and stays put; each letter here
    // is a search of its own.
    const Qt::KeyboardModifiers held
        = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier | Qt::GroupSwitchModifier);
    if (held == Qt::NoModifier && event->text().size() == 1 && event->text().front().isPrint()
        && !event->text().front().isSpace()) {
        StepToLetter(event->text());
        event->accept();
        return;
    }
    // A closed drop-down list steps with Left and Right as with Up and Down.
    if (event->modifiers() == Qt::NoModifier
        && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
        QKeyEvent step(event->type(), event->key() == Qt::Key_Left ? Qt::Key_Up : Qt::Key_Down,
            Qt::NoModifier);
        QComboBox::keyPressEvent(&step);
        event->setAccepted(step.isAccepted());
        return;
    }
    QComboBox::keyPressEvent(event);
}

} // namespace toolkit::qt
