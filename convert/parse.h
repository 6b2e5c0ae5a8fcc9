// Reading a number text: first its characters, with no arithmetic at all
// (a text that is no number raises nothing), then its value.
//
//   "  -12.5e3 " -> digits 125, scale 2, negative -> -12500
//   "1,000" with '.' as the mark -> no number
//
// Inline, so that the value goes on in registers into the conversion that
// follows instead of through memory.
#pragma once

#include "convert/expansion.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace convert::detail {

// What the characters of a number text say.
struct NumberText
{
    // All digits, fraction digits included, as one integer: exact, and used,
    // only for a text of at most ShortDigits of them.
    std::uint64_t Digits = 0;
    int Scale = 0; // the power of ten the digits are scaled by
    bool IsNegative = false;
    bool IsShort = false;
    std::string_view Whole,
        Fraction; // the digits before and after the mark; set for a long text only
};

// At most 18 digits stay below 10^18, within the exact signed integer range,
// as the rounding accumulator would keep them; 19 may not (9999999999999999999).
constexpr std::size_t ShortDigits = 18;
// The exponent digits are read only until the exponent reaches this; a digit
// left over makes the text invalid.
constexpr int ExponentStop = 500;
// Fraction digits beyond this count cannot change the result (every total
// scale from -TableReach down gives 0, and the exponent adds at most 4999),
// so the count stops here instead of overflowing.
constexpr int FractionCountLimit = 1 << 20;

inline bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// False for a text whose characters are no number. The whole view is the
// text: a NUL byte in it is a character like any other.
[[gnu::always_inline]] inline bool ReadNumberText(std::string_view text, char mark, NumberText &out)
{
    const char *const data = text.data();
    const std::size_t end = text.size();
    std::size_t i = 0;
    while (i < end && data[i] == ' ')
        ++i;
    if (i < end && (data[i] == '+' || data[i] == '-')) {
        out.IsNegative = data[i] == '-';
        ++i;
    }
    const std::size_t body = i;
    // The digits as one integer on the way; it wraps harmlessly (unsigned)
    // for longer strings, which take the other way.
    std::uint64_t digits = 0;
    while (i < end && IsDigit(data[i]))
        digits = digits * 10 + static_cast<unsigned>(data[i++] - '0');
    const std::size_t wholeEnd = i;
    std::size_t fractionBegin = i;
    if (i < end && data[i] == mark) {
        fractionBegin = ++i;
        while (i < end && IsDigit(data[i]))
            digits = digits * 10 + static_cast<unsigned>(data[i++] - '0');
    }
    const std::size_t fractionEnd = i;
    if (i == body)
        return false;
    const std::size_t fractionDigits = fractionEnd - fractionBegin;
    int scale
        = -static_cast<int>(std::min(fractionDigits, static_cast<std::size_t>(FractionCountLimit)));
    if (i < end && (data[i] == 'E' || data[i] == 'e')) {
        ++i;
        bool exponentNegative = false;
        if (i < end && (data[i] == '+' || data[i] == '-')) {
            exponentNegative = data[i] == '-';
            ++i;
        }
        int exponent = 0;
        while (i < end && IsDigit(data[i]) && exponent < ExponentStop) {
            exponent = exponent * 10 + (data[i] - '0');
            ++i;
        }
        scale += exponentNegative ? -exponent : exponent;
    }
    while (i < end && data[i] == ' ')
        ++i;
    if (i != end)
        return false;
    out.Digits = digits;
    out.Scale = scale;
    out.IsShort = (wholeEnd - body) + fractionDigits <= ShortDigits;
    // Only a long text's value is read from its digits again.
    if (!out.IsShort) {
        out.Whole = std::string_view(data + body, wholeEnd - body);
        out.Fraction = std::string_view(data + fractionBegin, fractionDigits);
    }
    return true;
}

// The value of a text of more than ShortDigits digits: times ten, plus the
// digit, two rounded extended steps per digit, then scaled and signed. Its
// parts are handed over one by one, not the reading by its address, which
// would keep every reading in memory.
Extended LongTextValue(std::string_view whole, std::string_view fraction, int scale, bool negative);

// The value, one rounded step per factor of the scaling. An overflow or
// invalid operation stays raised in the flags for the caller, who may test
// it together with the flags of the steps that follow (a fault anywhere fails
// the whole conversion alike), which saves waiting for the scaling to finish
// before going on.
[[gnu::always_inline]] inline Extended ValueOf(const NumberText &text)
{
    if (!text.IsShort)
        return LongTextValue(text.Whole, text.Fraction, text.Scale, text.IsNegative);
    const Extended x = Scale(Extended::FromInt(static_cast<std::int64_t>(text.Digits)), text.Scale);
    return text.IsNegative ? -x : x;
}

// Both steps: false only for a text whose characters are no number, found
// before any arithmetic, so that it raises no flag at all.
[[gnu::always_inline]] inline bool ParseText(std::string_view text, char mark, Extended &value)
{
    NumberText read;
    if (!ReadNumberText(text, mark, read))
        return false;
    value = ValueOf(read);
    return true;
}

} // namespace convert::detail
