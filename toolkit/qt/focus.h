// Moving the keyboard focus to a widget, failing as the window code expects.
//
//   SetFocus(v_in);    // v_in has the focus and is its window's active control
//   SetFocus(hidden);  // throws EInvalidOperation
#pragma once

#include "toolkit/focus.h"

class QWidget;

namespace toolkit::qt {

// Throws EInvalidOperation("Cannot focus a disabled or invisible window")
// when the widget, or anything containing it up to its window, is hidden or
// disabled.
void SetFocus(QWidget *control);

} // namespace toolkit::qt
