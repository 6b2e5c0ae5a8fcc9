// Number text: the only place that reads or writes numbers.
//
//   TextToValue("  12.5  ") -> 12.5;  TextToValue("1,000") throws EConvertError
//   ValueToGeneralText(1234567890123456) -> "1.23456789012346E15"
//   ValueToFixedText(-0.5) -> "-0.5000000000"
#pragma once

#include "runtime/extended.h"

#include <string>
#include <string_view>

namespace convert {

// Numbers are read into and written from the run-time library's extended type.
using rtl::Extended;

// The decimal separator of every parse and format, read at each call.
extern char DecimalMark;

// Sets DecimalMark from the user's numeric locale: a one-character separator
// is taken, anything else (or no locale) gives '.'.
void LoadNumberFormat();

// Throws EConvertError("'<text>' is not a valid floating point value") for a
// text that is not a number. Raises no floating-point error of its own and
// leaves the caller's floating-point setting and flags as they were. The
// whole view is the text: a NUL byte in it is a character like any other, so
// "5\0junk" is not a number.
Extended TextToValue(std::string_view text);

// General format: 15 significant digits. Never fails, at most 23 characters.
std::string ValueToGeneralText(Extended value);
// Fixed format: precision 10, ten decimals. Never fails, at most 23 characters.
std::string ValueToFixedText(Extended value);

} // namespace convert
