#include "convert/number_text.h"
#include "convert/number_text_detail.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace convert {

char DecimalMark = '.';

namespace expansion {

[[gnu::noinline]] Extended ScaleBeyondTables(Extended x, unsigned m)
{
    const PowerTables &p = Powers();
    for (; m > 9; m -= 9) {
        if (x == Extended() || x.ExponentField() == 0x7FFF)
            return x; // zero, infinity and NaN stay as they are
        x = x * p.LargePowers[9];
    }
    if (m != 0)
        x = x * p.LargePowers[m];
    return x;
}

} // namespace expansion

namespace {

// Writes into a caller's buffer of at least unscoped::TextRoom characters, so
// that a result costs no allocation; the longest text of any precision up to
// 18 is a sign, 18 digits, the separator, "E-" and five exponent digits.
class TextBuffer
{
public:
    explicit TextBuffer(char *text)
        : Text(text)
    { }
    void Put(char c) { Text[Size++] = c; }
    // The pieces are short (at most 18 characters): two fixed-size copies
    // that overlap in the middle cost less than a call to the library's
    // copy, and touch no byte outside the piece.
    void Put(std::string_view s)
    {
        char *const to = Text + Size;
        const char *const from = s.data();
        const std::size_t n = s.size();
        if (n >= 16) {
            std::memcpy(to, from, 16);
            std::memcpy(to + n - 16, from + n - 16, 16);
        } else if (n >= 8) {
            std::memcpy(to, from, 8);
            std::memcpy(to + n - 8, from + n - 8, 8);
        } else if (n >= 4) {
            std::memcpy(to, from, 4);
            std::memcpy(to + n - 4, from + n - 4, 4);
        } else if (n > 0) {
            to[0] = from[0];
            to[n / 2] = from[n / 2];
            to[n - 1] = from[n - 1];
        }
        Size += n;
    }
    std::size_t Length() const { return Size; }

private:
    char *Text;
    std::size_t Size = 0;
};

bool WriteSpecial(const DecimalExpansion &x, TextBuffer &b)
{
    if (x.DecimalExponent == 32767) {
        b.Put("INF");
        return true;
    }
    if (x.DecimalExponent == -32768) {
        b.Put("NAN");
        return true;
    }
    return false;
}

} // namespace

namespace expansion {

// d1.d2d3...E(e-1), or INF or NAN: what both formats write where the
// positional texts of convert/expand.h do not apply.
std::size_t ExponentText(const DecimalExpansion &x, char mark, char *out)
{
    TextBuffer b(out);
    if (WriteSpecial(x, b))
        return b.Length();
    if (x.IsNegative)
        b.Put('-');
    const std::string_view digits = x.Digits();
    // The first digit is there for every expansion that gets here; "0" only
    // guards a hand-made one.
    b.Put(digits.empty() ? '0' : digits[0]);
    if (digits.size() > 1) {
        b.Put(mark);
        b.Put(digits.substr(1));
    }
    b.Put('E');
    int written = x.DecimalExponent - 1;
    if (written < 0) {
        b.Put('-');
        written = -written;
    }
    char exponent[8];
    int n = 0;
    do {
        exponent[n++] = static_cast<char>('0' + written % 10);
        written /= 10;
    } while (written != 0);
    while (n > 0)
        b.Put(exponent[--n]);
    return b.Length();
}

} // namespace expansion

namespace {

using expansion::Scale;
using expansion::TableReach;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The digits of the text as one whole number: times ten, plus the digit, two
// rounded extended steps per digit. While the number stays below 2^63 every
// such step is exact and raises nothing, so it is kept in an integer until
// then and carried on in extended arithmetic from there: the same value and
// the same flags, without two floating-point steps per digit of an ordinary
// text.
class DigitAccumulator
{
public:
    void Add(char digit)
    {
        const auto d = static_cast<std::uint64_t>(digit - '0');
        if (!Rounding) {
            if (Whole <= ExactLimit) {
                Whole = Whole * 10 + d;
                return;
            }
            Value = Extended::FromInt(static_cast<std::int64_t>(Whole));
            Rounding = true;
        }
        Value = Value * Extended::FromInt(10) + Extended::FromInt(static_cast<std::int64_t>(d));
    }
    Extended Total() const
    {
        return Rounding ? Value : Extended::FromInt(static_cast<std::int64_t>(Whole));
    }

private:
    // Whole * 10 + 9 stays within the signed 64-bit range.
    static constexpr std::uint64_t ExactLimit = (0x7FFFFFFFFFFFFFFFull - 9) / 10;
    std::uint64_t Whole = 0;
    Extended Value;
    bool Rounding = false;
};

[[noreturn]] void ThrowNotANumber(std::string_view text)
{
    std::string message;
    message.reserve(text.size() + 40);
    message += '\'';
    message += text;
    message += "' is not a valid floating point value";
    throw rtl::EConvertError(std::move(message));
}

// The exponent digits are read only until the exponent reaches this; a digit
// left over makes the text invalid.
constexpr int ExponentStop = 500;
// Fraction digits beyond this count cannot change the result (every total
// scale from -TableReach down gives 0, and the exponent adds at most 4999),
// so the count stops here instead of overflowing.
constexpr int FractionCountLimit = 1 << 20;

} // namespace

Extended ScaleByPowerOfTen(Extended x, int n)
{
    return Scale(x, n);
}

DecimalExpansion ExpandDecimal(Extended value, int precision, int decimals)
{
    rtl::fpu::Scope scope;
    DecimalExpansion out;
    expansion::Expand(value, precision, decimals, out);
    return out;
}

namespace unscoped {

std::string ValueToGeneralText(Extended value)
{
    char text[TextRoom];
    return std::string(text, WriteGeneralText(value, text));
}

std::string ValueToFixedText(Extended value)
{
    char text[TextRoom];
    return std::string(text, WriteFixedText(value, text));
}

// The text is read through before any arithmetic: a text that is no number
// raises nothing, and a short digit string (the everyday case) is one integer
// without the extended accumulator.
bool ParseText(std::string_view text, Extended &value)
{
    const char mark = DecimalMark;
    const char *const data = text.data();
    const std::size_t end = text.size();
    std::size_t i = 0;
    while (i < end && data[i] == ' ')
        ++i;
    bool negative = false;
    if (i < end && (data[i] == '+' || data[i] == '-')) {
        negative = data[i] == '-';
        ++i;
    }
    const std::size_t body = i;
    // The digits as one integer on the way; it is used only when there are
    // at most 18 of them, and wraps harmlessly (unsigned) for longer strings.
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

    // Each branch scales on its own: a value carried out of the branches
    // would go through memory once more on the way.
    const std::size_t wholeDigits = wholeEnd - body;
    if (wholeDigits + fractionDigits <= 18) {
        // At most 18 digits stay below 10^18, within the exact integer range,
        // as the accumulator would have kept them.
        const auto whole = static_cast<std::int64_t>(digits);
        value = negative ? -Scale(Extended::FromInt(whole), scale)
                         : Scale(Extended::FromInt(whole), scale);
        return true;
    }
    DigitAccumulator accumulator;
    for (std::size_t j = body; j < wholeEnd; ++j)
        accumulator.Add(data[j]);
    for (std::size_t j = fractionBegin; j < fractionEnd; ++j)
        accumulator.Add(data[j]);
    value = Scale(accumulator.Total(), scale);
    if (negative)
        value = -value;
    return true;
}

bool TextToValue(std::string_view text, Extended &value)
{
    return ParseText(text, value)
        && (rtl::fpu::ReadFlags() & (rtl::fpu::Invalid | rtl::fpu::Overflow)) == 0;
}

} // namespace unscoped

std::string ValueToGeneralText(Extended value)
{
    rtl::fpu::Scope scope;
    return unscoped::ValueToGeneralText(value);
}

std::string ValueToFixedText(Extended value)
{
    rtl::fpu::Scope scope;
    return unscoped::ValueToFixedText(value);
}

Extended TextToValue(std::string_view text)
{
    Extended value;
    bool valid;
    {
        rtl::fpu::Scope scope;
        valid = unscoped::TextToValue(text, value);
    }
    // Thrown after the scope has put the caller's setting and flags back.
    if (!valid)
        ThrowNotANumber(text);
    return value;
}

} // namespace convert
