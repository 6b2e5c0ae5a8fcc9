// The error of a focus that cannot move (Control::SetFocus).
#pragma once

#include "runtime/errors.h"

namespace toolkit {

// A request the toolkit cannot carry out in the window's present state.
class EInvalidOperation : public rtl::Exception
{
public:
    using Exception::Exception;
};

inline constexpr const char CannotFocus[] = "Cannot focus a disabled or invisible window";

} // namespace toolkit
