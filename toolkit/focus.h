// Moving the keyboard focus, failing as the window code expects.
//
//   SetFocus(v_in);    // v_in has the focus and is its window's active control
//   SetFocus(hidden);  // throws EInvalidOperation
#pragma once

#include "runtime/errors.h"

class QWidget;

namespace toolkit {

// A request the toolkit cannot carry out in the window's present state.
class EInvalidOperation : public rtl::Exception
{
public:
    using Exception::Exception;
};

// Gives control the keyboard focus. Throws EInvalidOperation("Cannot focus a
// disabled or invisible window") when the control, or anything containing it
// up to its window, is hidden or disabled.
void SetFocus(QWidget *control);

} // namespace toolkit
