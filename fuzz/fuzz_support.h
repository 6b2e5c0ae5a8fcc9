// Shared checks of the fuzz targets: the floating-point state around a call,
// the caller settings a call must be immune to, and the properties every
// text the two formats write must have.
#pragma once

#include "convert/number_text.h"
#include "runtime/extended.h"
#include "tests/support/caller_state.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <xmmintrin.h>

static_assert(LDBL_MANT_DIG == 64, "the checks compute with the x87 long double");

namespace fuzz {

// A failed property: print what was seen and abort, so that libFuzzer keeps
// the input as a crash.
[[noreturn]] inline void Fail(const char *what, std::string_view detail)
{
    std::fprintf(stderr, "property failed: %s\n  detail: ", what);
    for (const char c : detail.substr(0, 400)) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7F)
            std::fputc(c, stderr);
        else
            std::fprintf(stderr, "\\x%02X", u);
    }
    std::fputc('\n', stderr);
    std::abort();
}

inline void Require(bool condition, const char *what, std::string_view detail = {})
{
    if (!condition)
        Fail(what, detail);
}

// The callers every operation is run under, shared with the tests.
using callers::Caller;
using callers::EnterCaller;
using callers::FpState;
using callers::LeaveCaller;
using callers::ReadFpState;

inline long double ToLongDouble(rtl::Extended x)
{
    const rtl::ExtendedBits bits = x.Bits();
    long double v = 0.0L;
    std::memcpy(&v, &bits.Significand, 8);
    std::memcpy(reinterpret_cast<unsigned char *>(&v) + 8, &bits.SignExponent, 2);
    return v;
}

inline std::string Hex(rtl::Extended x)
{
    const rtl::ExtendedBits bits = x.Bits();
    char text[40];
    std::snprintf(text, sizeof text, "%04X:%016llX", bits.SignExponent,
        static_cast<unsigned long long>(bits.Significand));
    return text;
}

// The patterns arithmetic can produce: zeros and denormals (leading bit
// clear, exponent field 0), normals (leading bit set), infinities and NaNs
// (exponent field all ones, leading bit set).
inline bool IsCanonical(rtl::Extended x)
{
    const rtl::ExtendedBits bits = x.Bits();
    const bool leading = (bits.Significand >> 63) != 0;
    return (bits.SignExponent & 0x7FFF) == 0 ? !leading : leading;
}

inline bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A number text as either format writes it:
//   -? digits (mark digits)? (E -? digits)?
struct NumberShape
{
    bool Valid = false;
    bool Negative = false;
    std::string_view Whole, Fraction, Exponent; // Exponent without its sign
    bool ExponentNegative = false;
    bool Scientific = false;
};

inline NumberShape ReadShape(std::string_view text, char mark)
{
    NumberShape s;
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
        return text.substr(start, i - start);
    };
    if (i < text.size() && text[i] == '-') {
        s.Negative = true;
        ++i;
    }
    s.Whole = digits();
    if (s.Whole.empty())
        return s;
    if (i < text.size() && text[i] == mark) {
        ++i;
        s.Fraction = digits();
        if (s.Fraction.empty())
            return s;
    }
    if (i < text.size() && text[i] == 'E') {
        ++i;
        s.Scientific = true;
        if (i < text.size() && text[i] == '-') {
            s.ExponentNegative = true;
            ++i;
        }
        s.Exponent = digits();
        if (s.Exponent.empty() || (s.Exponent.size() > 1 && s.Exponent[0] == '0'))
            return s;
    }
    s.Valid = i == text.size();
    return s;
}

inline std::size_t SignificantDigits(const NumberShape &s)
{
    std::string digits(s.Whole);
    digits += s.Fraction;
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return 0;
    const std::size_t last = digits.find_last_not_of('0');
    return last - first + 1;
}

// Parses a text a format wrote; it must be a number.
inline long double ParseBack(const std::string &text, const char *format)
{
    try {
        const rtl::Extended back = convert::TextToValue(text);
        LeaveCaller();
        return ToLongDouble(back);
    } catch (const rtl::EConvertError &) {
        Fail(format, "does not parse back: " + text);
    }
}

constexpr long double SmallestNormal = LDBL_MIN; // 2^-16382

struct FormatTexts
{
    std::string General, Fixed;
};

// Formats a canonical or non-canonical pattern under both callers; both
// formats must agree, never throw and leave the state as it was.
inline FormatTexts FormatBoth(rtl::Extended x)
{
    FormatTexts first;
    for (const Caller caller : { Caller::Standard, Caller::Hostile }) {
        EnterCaller(caller);
        const FpState before = ReadFpState();
        FormatTexts texts;
        texts.General = convert::ValueToGeneralText(x);
        Require(ReadFpState() == before, "general format changed the fp state", Hex(x));
        texts.Fixed = convert::ValueToFixedText(x);
        Require(ReadFpState() == before, "fixed format changed the fp state", Hex(x));
        LeaveCaller();
        if (caller == Caller::Standard)
            first = texts;
        else
            Require(texts.General == first.General && texts.Fixed == first.Fixed,
                "the caller's fp setting changed a format", Hex(x));
    }
    return first;
}

// Every property of the two texts of a canonical value.
inline void CheckCanonicalTexts(rtl::Extended x, const FormatTexts &texts)
{
    const char mark = convert::DecimalMark;
    const std::string id = Hex(x) + " -> " + texts.General + " / " + texts.Fixed;
    Require(texts.General.size() <= 23 && texts.Fixed.size() <= 23, "text longer than 23", id);

    const rtl::ExtendedBits bits = x.Bits();
    const int field = bits.SignExponent & 0x7FFF;
    if (field == 0x7FFF) {
        const char *expected = (bits.Significand << 1) == 0 ? "INF" : "NAN";
        Require(texts.General == expected && texts.Fixed == expected, "INF/NAN text", id);
        return;
    }
    if (field == 0) {
        const std::string zero = std::string("0") + mark + "0000000000";
        Require(texts.General == "0" && texts.Fixed == zero, "zero or denormal text", id);
        return;
    }

    const long double v = ToLongDouble(x);
    const long double magnitude = std::fabs(v);

    // General: at most 15 significant digits, no trailing zeros, plain
    // notation exactly for 0.0001 <= |text| < 10^15.
    const NumberShape g = ReadShape(texts.General, mark);
    Require(g.Valid, "general text malformed", id);
    Require(g.Negative == x.IsNegative(), "general text sign", id);
    Require(g.Fraction.empty() || g.Fraction.back() != '0', "general text trailing zero", id);
    Require(SignificantDigits(g) >= 1 && SignificantDigits(g) <= 15,
        "general text significant digits", id);
    if (g.Scientific) {
        Require(g.Whole.size() == 1 && g.Whole[0] != '0', "general mantissa", id);
        const long exponent = std::strtol(std::string(g.Exponent).c_str(), nullptr, 10);
        Require(g.ExponentNegative ? exponent >= 5 : exponent >= 15,
            "general text scientific inside the plain range", id);
    } else {
        Require(g.Whole.size() == 1 || g.Whole[0] != '0', "general leading zero", id);
        Require(g.Whole.size() <= 15, "general plain text too long", id);
        if (g.Whole == "0")
            Require(g.Fraction.find_first_not_of('0') < 4, "general text plain below 0.0001", id);
    }
    // 15 digits rounded half up from an 18-digit intermediate that was
    // itself rounded: within 0.5005 units of the 15th digit, that is 5.005e-15
    // relative, plus the few rounded steps of the expansion and of the parse.
    // Near the bottom of the range the parse of the text may land on a
    // denormal, which has fewer digits.
    const long double general = ParseBack(texts.General, "general text");
    const long double generalError = std::fabs(general - v);
    if (std::fabs(general) >= SmallestNormal)
        Require(generalError <= 5.006e-15L * magnitude, "general text not within 15 digits", id);
    else
        Require(generalError <= 5.006e-15L * magnitude + LDBL_TRUE_MIN * 2,
            "general text near the bottom of the range", id);

    // Fixed: exactly ten decimals, or the scientific fallback with at most
    // ten significant digits for more than ten integer digits.
    const NumberShape f = ReadShape(texts.Fixed, mark);
    Require(f.Valid, "fixed text malformed", id);
    const long double fixed = ParseBack(texts.Fixed, "fixed text");
    const long double fixedError = std::fabs(fixed - v);
    if (f.Scientific) {
        Require(f.Whole.size() == 1 && f.Whole[0] != '0' && !f.ExponentNegative,
            "fixed fallback mantissa", id);
        Require(std::strtol(std::string(f.Exponent).c_str(), nullptr, 10) >= 10,
            "fixed fallback below ten integer digits", id);
        Require(SignificantDigits(f) <= 10, "fixed fallback significant digits", id);
        Require(f.Fraction.empty() || f.Fraction.back() != '0', "fixed fallback trailing zero", id);
        Require(fixedError <= 5.0001e-10L * magnitude, "fixed fallback not within 10 digits", id);
    } else {
        Require(f.Fraction.size() == 10, "fixed text without ten decimals", id);
        Require(f.Whole.size() <= 10, "fixed text with more than ten integer digits", id);
        Require(f.Whole.size() == 1 || f.Whole[0] != '0', "fixed leading zero", id);
        // Ten significant digits from 1 up, the tenth decimal below 1.
        Require(fixedError <= 5.0001e-10L * magnitude + 5.0001e-11L,
            "fixed text not within its rounding", id);
    }
    // A "-" only for a negative value; it stays while the value rounds to
    // something at the eleventh decimal.
    if (f.Negative)
        Require(x.IsNegative() && magnitude >= 0.9999e-11L, "fixed text with a stray sign", id);
    else if (x.IsNegative())
        Require(magnitude < 1.0001e-11L, "fixed text lost the sign", id);
}

} // namespace fuzz

namespace fuzz {

inline rtl::Extended FromLongDouble(long double v)
{
    std::uint64_t significand = 0;
    std::uint16_t signExponent = 0;
    std::memcpy(&significand, &v, 8);
    std::memcpy(&signExponent, reinterpret_cast<const unsigned char *>(&v) + 8, 2);
    return rtl::Extended::FromBits(signExponent, significand);
}

} // namespace fuzz
