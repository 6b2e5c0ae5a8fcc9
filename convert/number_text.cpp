#include "convert/number_text.h"
#include "convert/number_text_detail.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace convert {

char DecimalMark = '.';

namespace {

struct PowerTables
{
    Extended SmallPowers[32]; // 10^i
    Extended MediumPowers[16]; // 10^(32 i), row 0 unused
    Extended LargePowers[10]; // 10^(512 i), row 0 unused
};

// Built on first use rather than at load time, so that a caller in another
// file's static initialiser never finds the tables still empty.
const PowerTables &Powers()
{
    static const PowerTables tables = {
#include "convert/powers_of_ten.inc"
    };
    return tables;
}

// The largest total scale the tables reach; beyond it, in the upward
// direction, the largest factor is applied again.
constexpr int TableReach = 5120;

// Only upward scales of 5120 and more (never reached by the parse or the
// formats) take the largest factor more than once instead of reading past
// the table. Kept out of line: the test of the value's bits would otherwise
// hold every scaled value in memory, and a value stored by the arithmetic
// unit and read back whole waits long for it.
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

// The flags are the caller's to read: no scope of its own, so a parse sees
// every overflow of its scaling. Inlined into the parse and the expansion:
// passing an extended value across a call costs as much as a multiplication.
[[gnu::always_inline]] inline Extended Scale(Extended x, int n)
{
    if (n == 0)
        return x;
    const PowerTables &p = Powers();
    const bool down = n < 0;
    // -n would overflow for the most negative int; every n at or below
    // -TableReach gives 0 anyway.
    if (down && n <= -TableReach)
        return Extended();
    unsigned m = down ? static_cast<unsigned>(-n) : static_cast<unsigned>(n);
    const auto apply
        = [down](Extended v, Extended factor) { return down ? v / factor : v * factor; };
    x = apply(x, p.SmallPowers[m % 32]);
    m /= 32;
    if (m % 16 != 0)
        x = apply(x, p.MediumPowers[m % 16]);
    m /= 16;
    if (m > 9)
        return ScaleBeyondTables(x, m);
    if (m != 0)
        x = apply(x, p.LargePowers[m]);
    return x;
}

void SetNan(DecimalExpansion &out)
{
    out.DecimalExponent = -32768;
}

constexpr std::int64_t Ten17 = 100000000000000000;
constexpr std::int64_t Ten18 = 1000000000000000000;

// Two digits per step, in two independent halves of nine digits.
void WriteEighteenDigits(std::uint64_t n, char *out)
{
    static constexpr char Pairs[] = "00010203040506070809"
                                    "10111213141516171819"
                                    "20212223242526272829"
                                    "30313233343536373839"
                                    "40414243444546474849"
                                    "50515253545556575859"
                                    "60616263646566676869"
                                    "70717273747576777879"
                                    "80818283848586878889"
                                    "90919293949596979899";
    const auto writeNine = [](std::uint32_t v, char *to) {
        to[8] = static_cast<char>('0' + v % 10);
        v /= 10;
        for (int i = 6; i >= 0; i -= 2) {
            const std::uint32_t pair = (v % 100) * 2;
            v /= 100;
            to[i] = Pairs[pair];
            to[i + 1] = Pairs[pair + 1];
        }
    };
    writeNine(static_cast<std::uint32_t>(n / 1000000000), out);
    writeNine(static_cast<std::uint32_t>(n % 1000000000), out + 9);
}

// The decimal expansion in whatever floating-point setting is current; the
// public operations wrap it in the standard one. Inlined into each of them,
// which keeps the value out of memory on the way in (about a sixth of a format).
// It fills a fresh expansion of the caller's, which stays the zero one where
// nothing else is written: built in place, not copied out.
[[gnu::always_inline]] inline void Expand(
    Extended value, int precision, int decimals, DecimalExpansion &out)
{
    const rtl::ExtendedBits bits = value.Bits();
    const int field = bits.SignExponent & 0x7FFF;
    const bool negative = (bits.SignExponent & 0x8000) != 0;
    if (field == 0)
        return; // zeros and denormals
    if (field == 0x7FFF) {
        if (bits.Significand != 0x8000000000000000ull)
            return SetNan(out);
        out.DecimalExponent = 32767;
        out.IsNegative = negative;
        return;
    }
    // An unnormal (exponent set, leading bit clear) is an invalid operand to
    // the arithmetic unit: it is written as the NaN it would compute to.
    if ((bits.Significand >> 63) == 0)
        return SetNan(out);

    const Extended ten = Powers().SmallPowers[1];
    const Extended magnitude = value.Abs();

    // floor(log10 2 * binary exponent) + 1, with log10 2 rounded down to
    // 19728 / 65536: the decimal exponent or one above it.
    int e = (((field - 16383) * 19728) >> 16) + 1;
    // S is integral and, for every canonical value, below 2^63, so it is
    // compared as an integer; a pattern that converts to the integer
    // indefinite (negative) is turned away. A too-high estimate is corrected
    // once for every normal value; the bound only keeps a non-canonical
    // pattern from looping.
    std::int64_t whole = 0;
    for (int attempt = 0;; ++attempt) {
        // The integer store rounds to nearest, ties to even, as rounding to
        // an integer first would, with the same flags; S is then that integer.
        whole = Scale(magnitude, 18 - e).ToInt();
        if (whole >= Ten18) {
            whole = (Extended::FromInt(whole) / ten).ToInt();
            ++e;
        }
        if (whole < 0)
            return SetNan(out);
        if (whole >= Ten17)
            break;
        if (attempt == 2)
            return SetNan(out);
        --e;
    }
    if (whole >= Ten18)
        return SetNan(out);

    // The digits are written where they stay: copying a few of them out
    // costs more than the rounding.
    char *const digits = out.DigitString;
    WriteEighteenDigits(static_cast<std::uint64_t>(whole), digits);

    const int p18 = std::clamp(precision, 0, 18);
    long long cut = p18;
    if (decimals >= 0) {
        cut = static_cast<long long>(e) + decimals;
        if (cut < 0)
            return;
        cut = std::min<long long>(cut, p18);
    }
    const int k = static_cast<int>(cut);

    int length = k;
    if (k < 18 && digits[k] >= '5') {
        // Half up: the carry runs through the nines.
        int i = k - 1;
        while (i >= 0 && digits[i] == '9')
            --i;
        if (i < 0) {
            digits[0] = '1';
            length = 1;
            ++e;
        } else {
            ++digits[i];
            length = i + 1;
        }
    } else {
        while (length > 0 && digits[length - 1] == '0')
            --length;
    }
    out.Length = static_cast<std::uint8_t>(length);
    out.DecimalExponent = static_cast<std::int16_t>(e);
    out.IsNegative = negative;
}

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
    // Runs of '0' are at most 15 long here, one piece.
    void Repeat(char c, std::size_t count)
    {
        char run[16];
        std::memset(run, c, sizeof run);
        for (; count > sizeof run; count -= sizeof run)
            Put(std::string_view(run, sizeof run));
        Put(std::string_view(run, count));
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

std::size_t GeneralText(const DecimalExpansion &x, int precision, char mark, char *out)
{
    TextBuffer b(out);
    if (WriteSpecial(x, b))
        return b.Length();
    if (x.IsNegative)
        b.Put('-');
    const int e = x.DecimalExponent;
    const std::string_view digits = x.Digits();
    const std::size_t length = digits.size();
    if (e > precision || e < -3) {
        // d1.d2d3...E(e-1); the first digit is there for every expansion
        // that reaches this branch, "0" only guards a hand-made one.
        b.Put(length > 0 ? digits[0] : '0');
        if (length > 1) {
            b.Put(mark);
            b.Put(digits.substr(1));
        }
        b.Put('E');
        int written = e - 1;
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
    } else if (e > 0) {
        const auto whole = static_cast<std::size_t>(e);
        b.Put(digits.substr(0, std::min(whole, length)));
        if (length < whole)
            b.Repeat('0', whole - length);
        else if (length > whole) {
            b.Put(mark);
            b.Put(digits.substr(whole));
        }
    } else {
        b.Put('0');
        if (length > 0) {
            b.Put(mark);
            b.Repeat('0', static_cast<std::size_t>(-e));
            b.Put(digits);
        }
    }
    return b.Length();
}

constexpr int FixedPrecision = 10;
constexpr int FixedDecimals = 10;

std::size_t FixedText(const DecimalExpansion &x, char mark, char *out)
{
    TextBuffer b(out);
    if (WriteSpecial(x, b))
        return b.Length();
    const int e = x.DecimalExponent;
    if (e > FixedPrecision)
        return GeneralText(x, FixedPrecision, mark, out);
    if (x.IsNegative)
        b.Put('-');
    const std::string_view digits = x.Digits();
    const std::size_t length = digits.size();
    std::size_t used = 0; // digits of DigitString already written
    if (e <= 0) {
        b.Put('0');
    } else {
        const auto whole = static_cast<std::size_t>(e);
        used = std::min(whole, length);
        b.Put(digits.substr(0, used));
        b.Repeat('0', whole - used);
    }
    b.Put(mark);
    std::size_t written = 0;
    if (e < 0) {
        written = std::min(static_cast<std::size_t>(-e), static_cast<std::size_t>(FixedDecimals));
        b.Repeat('0', written);
    }
    const std::size_t rest
        = std::min(length - used, static_cast<std::size_t>(FixedDecimals) - written);
    b.Put(digits.substr(used, rest));
    b.Repeat('0', static_cast<std::size_t>(FixedDecimals) - written - rest);
    return b.Length();
}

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
    Expand(value, precision, decimals, out);
    return out;
}

namespace unscoped {

std::size_t WriteGeneralText(Extended value, char *out)
{
    DecimalExpansion x;
    Expand(value, 15, -1, x);
    return GeneralText(x, 15, DecimalMark, out);
}

std::size_t WriteFixedText(Extended value, char *out)
{
    DecimalExpansion x;
    Expand(value, FixedPrecision, FixedDecimals, x);
    return FixedText(x, DecimalMark, out);
}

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
