#include "toolkit/focus.h"

#include <QWidget>

namespace toolkit {

void SetFocus(QWidget *control)
{
    // isVisible() and isEnabled() already look at every enclosing widget up
    // to the window, and a window that is not shown is not visible.
    if (!control->isVisible() || !control->isEnabled())
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    control->setFocus(Qt::OtherFocusReason);
}

} // namespace toolkit
