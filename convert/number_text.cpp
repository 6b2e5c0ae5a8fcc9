/*
 * Converts between number text and extended values, running each conversion inside its own
 * floating-point scope and leaving the character work to the detail helpers.
 */
#include "convert/number_text.h"

#include "convert/digit_writers.h"
#include "convert/parse.h"

#include <string>
#include <utility>

namespace convert {

char DecimalMark = '.';

namespace {

[[noreturn]] void ThrowNotANumber(std::string_view text)
{
    std::string message;
    // The quotes and fixed words take 38 characters, so 40 extra covers them without regrowing.
    message.reserve(text.size() + 40);
    message += '\'';
    message += text;
    message += "' is not a valid floating point value";
    throw rtl::EConvertError(std::move(message));
}

} // namespace

std::string ValueToGeneralText(Extended value)
{
    rtl::fpu::Scope scope;
    char text[detail::TextRoom];
    return std::string(text, detail::WriteGeneralText(value, text));
}

std::string ValueToFixedText(Extended value)
{
    rtl::fpu::Scope scope;
    char text[detail::TextRoom];
    return std::string(text, detail::WriteFixedText(value, text));
}

Extended TextToValue(std::string_view text)
{
    Extended value;
    bool valid;
    {
        rtl::fpu::Scope scope;
        // The flags must be read while the scope is open: "1E4999" has valid characters, but its
        // scaling overflows, and only this test rejects it.
        valid = detail::ParseText(text, DecimalMark, value)
            && (rtl::fpu::ReadFlags() & (rtl::fpu::Invalid | rtl::fpu::Overflow)) == 0;
    }
    // Thrown after the scope has put the caller's setting and flags back.
    if (!valid)
        ThrowNotANumber(text);
    return value;
}

} // namespace convert
