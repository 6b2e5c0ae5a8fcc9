// TextToValue on arbitrary bytes, with "." and with "," as separator.
//
// The parse must: reject exactly the texts outside its grammar (or that
// overflow, or leave exponent digits unread); give a value within its own
// rounding of the exact decimal number; give the same answer whatever the
// caller's fp setting and restore that setting and its flags; and produce
// values whose texts in both formats parse back.
#include "fuzz/fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace {

using fuzz::Require;
using rtl::Extended;

// What the grammar says about a text, worked out on its own terms.
struct Reading
{
    bool Syntax = false; // the characters form a number
    bool Negative = false;
    std::string Significant; // the digits from the first non-zero one
    long long Scale = 0; // value = Significant * 10^Scale
};

Reading Read(std::string_view text, char mark)
{
    Reading r;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        r.Negative = text[i++] == '-';
    const std::size_t body = i;
    std::string digits;
    long long fraction = 0;
    while (i < n && fuzz::IsDigit(text[i]))
        digits += text[i++];
    if (i < n && text[i] == mark) {
        ++i;
        while (i < n && fuzz::IsDigit(text[i])) {
            digits += text[i++];
            ++fraction;
        }
    }
    if (i == body)
        return r;
    long long exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negative = false;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            negative = text[i++] == '-';
        // The exponent is read up to the digit that takes it to 500 or more.
        while (i < n && fuzz::IsDigit(text[i]) && exponent < 500)
            exponent = exponent * 10 + (text[i++] - '0');
        if (negative)
            exponent = -exponent;
    }
    while (i < n && text[i] == ' ')
        ++i;
    if (i != n)
        return r;
    r.Syntax = true;
    const std::size_t first = digits.find_first_not_of('0');
    if (first != std::string::npos)
        r.Significant = digits.substr(first);
    r.Scale = exponent - fraction;
    return r;
}

struct Outcome
{
    std::optional<Extended> Value;
    std::string Message;
};

Outcome Parse(std::string_view text, fuzz::Caller caller)
{
    Outcome out;
    fuzz::EnterCaller(caller);
    const fuzz::FpState before = fuzz::ReadFpState();
    try {
        out.Value = convert::TextToValue(text);
    } catch (const rtl::EConvertError &e) {
        out.Message = e.message();
    }
    const bool restored = fuzz::ReadFpState() == before;
    fuzz::LeaveCaller();
    Require(restored, "the parse changed the fp state", text);
    return out;
}

void CheckText(std::string_view text)
{
    const Outcome standard = Parse(text, fuzz::Caller::Standard);
    const Outcome hostile = Parse(text, fuzz::Caller::Hostile);
    Require(standard.Value.has_value() == hostile.Value.has_value()
            && (!standard.Value || standard.Value->Bits() == hostile.Value->Bits())
            && standard.Message == hostile.Message,
        "the caller's fp setting changed the parse", text);

    const Reading r = Read(text, convert::DecimalMark);
    if (!standard.Value) {
        std::string expected = "'";
        expected.append(text);
        expected += "' is not a valid floating point value";
        Require(standard.Message == expected, "error message", text);
        // Only an overflow may reject a text of the grammar. Far inside the
        // range nothing can overflow: neither the digits read as one whole
        // number nor the scaled value.
        if (r.Syntax) {
            const auto count = static_cast<long long>(r.Significant.size());
            Require(count > 4900 || count + r.Scale > 4900, "a number text was rejected", text);
        }
        return;
    }
    Require(r.Syntax, "a text outside the grammar was accepted", text);

    const Extended value = *standard.Value;
    Require(value.IsNegative() == r.Negative, "sign of the value", text);
    Require(fuzz::IsCanonical(value) && value.ExponentField() != 0x7FFF,
        "the parse produced a non-finite or non-canonical value", text);
    const long double v = std::fabs(fuzz::ToLongDouble(value));
    if (r.Significant.empty() || r.Scale <= -5120) {
        Require(v == 0.0L, "zero digits or a scale of -5120 and lower give 0", text);
    } else {
        // The exact decimal, correctly rounded by the C library, against
        // which the parse may be off by its own rounded steps: two per digit
        // beyond the 19 that are exact, and six for the scaling.
        const std::string exact = r.Significant + "e" + std::to_string(r.Scale);
        const long double reference = std::strtold(exact.c_str(), nullptr);
        const auto extra
            = static_cast<long double>(r.Significant.size() > 19 ? r.Significant.size() - 19 : 0);
        const long double tolerance
            = (2 * extra + 8) * LDBL_EPSILON * reference + 2 * LDBL_TRUE_MIN;
        Require(std::fabs(v - reference) <= tolerance, "value off the decimal number", text);
    }

    // The value's texts, in both formats, are numbers that read back.
    fuzz::CheckCanonicalTexts(value, fuzz::FormatBoth(value));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    for (const char mark : { '.', ',' }) {
        convert::DecimalMark = mark;
        CheckText(text);
    }
    return 0;
}
