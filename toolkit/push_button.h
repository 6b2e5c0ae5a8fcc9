// A plain push button. The default button is pressed by Enter from any
// control of its window.
#pragma once

#include "toolkit/control.h"

#include <functional>

namespace toolkit {

class PushButton : public Control
{
public:
    PushButton(Control &parent, const char *name);

    void SetCaption(const std::string &caption);
    void SetDefault(bool isDefault);

    std::function<void()> OnClick;
};

} // namespace toolkit
