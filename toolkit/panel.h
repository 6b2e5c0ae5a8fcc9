// A panel that holds other controls: a lowered outer and a raised inner
// bevel, one pixel each, a groove around its contents; the window's colour;
// no tab stop itself.
#pragma once

#include "toolkit/control.h"

namespace toolkit {

class Panel : public Control
{
public:
    Panel(Control &parent, const char *name);
};

} // namespace toolkit
