// The conversion routine without a window: what the main window's
// ConvertValue does to its controls, as a value.
//
//   ConvertValue(3, 0, 33, "1") -> Text "0.77755905511811", SwapEnabled true
//   ConvertValue(6, 2, 0, "-1") -> Text "-274.75", RangeWarning true
//   ConvertValue(6, 0, 1, "1e308") -> Text unchanged, Escaped Overflow
#pragma once

#include "runtime/errors.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace convert {

struct ConvertOutcome
{
    std::optional<std::string> Text; // new text of v_out; nullopt: left unchanged
    std::optional<bool> SwapEnabled; // new state of swpem; nullopt: left unchanged
    bool RangeWarning = false; // "Out of range!" is shown before Text is written
    // The error that leaves the routine (the temperature overflow), for the
    // caller to raise (rtl::Raise) or report. When set, the input text is not
    // selected and the caller's handler is cut short.
    std::optional<rtl::MathFault> Escaped;
};

// The catalogue must have been built. Any measure index outside 0..9
// converts nothing. A unit position the measure does not have gives "Error!"
// rather than reading past the table or using an empty slot's 0.0 factor.
ConvertOutcome ConvertValue(
    int measureIndex, int inUnitIndex, int outUnitIndex, std::string_view inputText);

// The message of Escaped, or an empty string.
std::string EscapedMessage(const ConvertOutcome &outcome);

namespace detail {

// Room for the text of any result, which the conversion may also use as
// scratch space past the text.
constexpr std::size_t LineTextRoom = 48;

// One conversion's answer without allocation: what ConvertValue gives for a
// measure of 0..9 whose unit positions are the measure's own. The text goes
// where the caller points, straight into an output buffer if it likes; the
// rest is small enough to come back in a register.
struct LineResult
{
    std::uint8_t Length = 0; // characters written at the caller's text; not terminated
    bool SwapEnabled = false;
    bool RangeWarning = false;
    // The error that leaves the routine (the temperature overflow): nothing
    // else is set, and the caller asks ConvertValue for that outcome.
    bool Escaped = false;
};

// For a caller that converts many values inside one rtl::fpu::Scope of its
// own: each call answers as ConvertValue would, whatever fault flags the
// calls before it left raised. A fault is found from the values it leaves,
// not from the flags, which are left as they are: clearing them, or reading
// them, would wait for every step in flight.
// The measure must be within 0..9 and both unit positions within the
// measure; text is the caller's room of LineTextRoom characters.
LineResult ConvertLine(
    int measureIndex, int inUnitIndex, int outUnitIndex, std::string_view inputText, char *text);

} // namespace detail

} // namespace convert
