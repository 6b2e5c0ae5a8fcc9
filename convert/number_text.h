// Number text: the only place that reads or writes numbers.
//
//   TextToValue("  12.5  ") -> 12.5;  TextToValue("1,000") throws EConvertError
//   ValueToGeneralText(1234567890123456) -> "1.23456789012346E15"
//   ValueToFixedText(-0.5) -> "-0.5000000000"
#pragma once

#include "runtime/extended.h"

#include <cstdint>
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

// x * 10^n through the three power tables, one rounded step per factor
// (division for n < 0). Computes in the caller's setting and leaves the flags
// it raises for the caller to read. n <= -5120 gives +0; upward beyond the
// tables (n >= 5120) the largest factor is applied again.
Extended ScaleByPowerOfTen(Extended x, int n);

// The same three operations without a floating-point scope of their own, for
// the conversion routine, which runs inside one already (standard setting,
// invalid and overflow clear on entry). The parse gives false for a text that
// is not a number instead of throwing.
namespace unscoped {
bool TextToValue(std::string_view text, Extended &value);
std::string ValueToGeneralText(Extended value);
std::string ValueToFixedText(Extended value);
} // namespace unscoped

// +-0.d1d2d3... x 10^DecimalExponent
struct DecimalExpansion
{
    std::int16_t DecimalExponent = 0; // 32767: infinity, -32768: NaN
    bool IsNegative = false;
    std::uint8_t Length = 0; // digits in DigitString
    char DigitString[18] = {}; // ASCII digits, no trailing '0'

    std::string_view Digits() const { return { DigitString, Length }; }
};

// Decimals < 0 means unlimited; precision is taken within 0..18. Computes in
// the standard setting and leaves the caller's as it was. Zeros and denormals
// give the zero expansion; an unnormal (an invalid operand) gives the NaN one.
DecimalExpansion ExpandDecimal(Extended value, int precision, int decimals);

} // namespace convert
