// The steps of number text that the conversion routine and the tests use
// on their own; everyone else reads and writes numbers through
// convert/number_text.h.
#pragma once

#include "convert/expand.h"
#include "convert/number_text.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace convert {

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

// The parse without its test of the flags: false only for a text whose
// characters are no number, found before any arithmetic, so that it raises
// no flag at all. An overflow or invalid operation of the scaling
// stays raised for the caller, who may test it together with the flags of
// the steps that follow (a fault anywhere fails the whole conversion alike),
// which saves waiting for the scaling to finish before going on.
bool ParseText(std::string_view text, Extended &value);

// The two formats, WriteGeneralText and WriteFixedText, are inline in
// convert/expand.h.
} // namespace unscoped

// Decimals < 0 means unlimited; precision is taken within 0..18. Computes in
// the standard setting and leaves the caller's as it was. Zeros and denormals
// give the zero expansion; an unnormal (an invalid operand) gives the NaN one.
DecimalExpansion ExpandDecimal(Extended value, int precision, int decimals);

} // namespace convert
