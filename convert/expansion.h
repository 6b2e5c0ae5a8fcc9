// The decimal expansion of an extended value, +-0.d1d2d3... x 10^E, from
// which both formats are written, and the scaling by powers of ten that the
// parse shares with it.
//
//   ExpandDecimal(1234567890123456, 15, -1) -> E 16, "123456789012346"
//   ExpandDecimal(-0.00005, 10, 10) -> E -4, "-", "5"
//
// Inline: the conversion routine writes one result per line of a batch, and
// an x87 value passed across a call goes through memory in its 80-bit form,
// a store and a load that take longer than the scaling that follows.
#pragma once

#include "runtime/extended.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace convert {

using rtl::Extended;

struct DecimalExpansion
{
    // The exponents that stand for the two values without digits.
    static constexpr std::int16_t InfinityExponent = 32767;
    static constexpr std::int16_t NanExponent = -32768;

    std::int16_t DecimalExponent = 0;
    bool IsNegative = false;
    std::uint8_t Length = 0; // digits in DigitString
    char DigitString[18] = {}; // the first Length: ASCII digits, no trailing '0'
    // Digits 0..7 and 8..15 of DigitString as two words, each byte the
    // digit's value, the first digit in the lowest byte; zero beyond Length.
    std::uint64_t DigitValues[2] = {};

    std::string_view Digits() const { return { DigitString, Length }; }
    bool IsInfinity() const { return DecimalExponent == InfinityExponent; }
    bool IsNan() const { return DecimalExponent == NanExponent; }
};

namespace detail {

// x * 10^n through the three power tables, one rounded step per factor
// (division for n < 0). Computes in the caller's setting and leaves the flags
// it raises for the caller to read. n <= -5120 gives +0, and an infinity
// stays one; upward beyond the tables (n >= 5120) the largest factor is
// applied again.
Extended ScaleByPowerOfTen(Extended x, int n);

// Decimals < 0 means unlimited; precision is taken within 0..18. Computes in
// the standard setting and leaves the caller's as it was. Zeros and denormals
// give the zero expansion; an unnormal (an invalid operand) gives the NaN one.
DecimalExpansion ExpandDecimal(Extended value, int precision, int decimals);

struct PowerTables
{
    Extended SmallPowers[32]; // 10^i
    Extended MediumPowers[16]; // 10^(32 i), row 0 unused
    Extended LargePowers[10]; // 10^(512 i), row 0 unused
};

// Built when compiled: no caller, not even another file's static
// initialiser, finds them empty, and no use asks whether they are built.
inline constexpr PowerTables PowerTable = {
#include "convert/powers_of_ten.inc"
};

inline const PowerTables &Powers()
{
    return PowerTable;
}

// The exponent field of the infinities and NaNs.
constexpr int SpecialExponentField = 0x7FFF;

// The largest total scale the tables reach; beyond it, in the upward
// direction, the largest factor is applied again.
constexpr int TableReach = 5120;

// Only upward scales of 5120 and more (never reached by the parse or the
// formats) take the largest factor more than once instead of reading past
// the table. Kept out of line: the test of the value's bits would otherwise
// hold every scaled value in memory, and a value stored by the arithmetic
// unit and read back whole waits long for it.
Extended ScaleBeyondTables(Extended x, unsigned m);

// 10^i for i = 0..22, the powers of ten a Double holds exactly: 5^22 is
// below 2^53.
constexpr int ExactDoublePowers = 22;
inline constexpr double DoublePowers[ExactDoublePowers + 1] = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6,
    1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22 };

// ScaleByPowerOfTen inlined into the parse and the expansion: passing an
// extended value across a call costs as much as a multiplication.
[[gnu::always_inline]] inline Extended Scale(Extended x, int n)
{
    if (n == 0)
        return x;
    const PowerTables &p = Powers();
    // One factor: nearly every scaling of the parse and of the expansion, in
    // one step and one test. Read as the Double that holds it exactly where
    // the type loads one faster than its own form.
    if constexpr (Extended::DoubleLoadsFaster) {
        if (n >= -ExactDoublePowers && n <= ExactDoublePowers)
            return n < 0 ? x / Extended::FromDouble(DoublePowers[-n])
                         : x * Extended::FromDouble(DoublePowers[n]);
    } else {
        if (n > -32 && n < 32)
            return n < 0 ? x / p.SmallPowers[-n] : x * p.SmallPowers[n];
    }
    const bool down = n < 0;
    // -n would overflow for the most negative int; every n at or below
    // -TableReach gives 0 anyway, but for an infinity, which the division
    // would keep: a value that overflowed stays infinite however far it is
    // scaled down, so that the overflow is seen in the value.
    if (down && n <= -TableReach)
        return x.ExponentField() == SpecialExponentField ? x : Extended();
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

// 10^i as integers, i = 0..18.
constexpr std::uint64_t IntegerPowers[19] = { 1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull,
    1000000ull, 10000000ull, 100000000ull, 1000000000ull, 10000000000ull, 100000000000ull,
    1000000000000ull, 10000000000000ull, 100000000000000ull, 1000000000000000ull,
    10000000000000000ull, 100000000000000000ull, 1000000000000000000ull };
constexpr auto Ten17 = static_cast<std::int64_t>(IntegerPowers[17]);
constexpr auto Ten18 = static_cast<std::int64_t>(IntegerPowers[18]);

// Eight decimal digits as the bytes of a word, the most significant in the
// lowest byte, each byte the digit's value (not yet ASCII), from their two
// groups of four: x = first | second << 32, both below 10^4. The groups are
// split into pairs and the pairs into digits, each split one multiplication
// for all lanes at once.
inline std::uint64_t GroupDigitValues(std::uint64_t x)
{
    // Lanes of 32 bits below 10^4: x / 100 is (x * 10486) >> 20 there.
    const std::uint64_t hundreds = ((x * 10486) >> 20) & 0x0000007F0000007Full;
    x = hundreds | ((x - hundreds * 100) << 16);
    // Lanes of 16 bits below 100: x / 10 is (x * 103) >> 10 there.
    const std::uint64_t tens = ((x * 103) >> 10) & 0x000F000F000F000Full;
    return tens | ((x - tens * 10) << 8);
}

// The same of v < 10^8, split into its groups first.
inline std::uint64_t EightDigitValues(std::uint32_t v)
{
    const std::uint32_t high = v / 10000;
    return GroupDigitValues(high | (static_cast<std::uint64_t>(v - high * 10000) << 32));
}

constexpr std::uint64_t AsciiDigits = 0x3030303030303030ull;
// A word of digits holds its first digit in its lowest byte; stored in that
// order on any processor.
inline void StoreInOrder(char *to, std::uint64_t word)
{
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap64(word);
    std::memcpy(to, &word, sizeof word);
}
inline void StoreInOrder(char *to, std::uint16_t word)
{
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap16(word);
    std::memcpy(to, &word, sizeof word);
}

// Sixteen digit values written as their characters.
inline void StoreDigits(char *to, std::uint64_t first, std::uint64_t second)
{
    StoreInOrder(to, first | AsciiDigits);
    StoreInOrder(to + 8, second | AsciiDigits);
}

// How many of the 16 digit values of two words end as zeros (16 when both
// are zero). The last digit of each word is its top byte, so the count is of
// zero bytes from the top; the lowest bit set keeps a zero word from being
// tested by the count, which then says 7. Whether the second word holds any
// digit but zeros is as likely one way as the other, so the count is chosen
// by a mask, not by a branch that would guess wrong.
inline int TrailingZeroDigits(std::uint64_t first, std::uint64_t second)
{
    const auto secondZeros = static_cast<unsigned>(std::countl_zero(second | 1u)) / 8;
    const auto firstZeros = static_cast<unsigned>(std::countl_zero(first | 1u)) / 8;
    const unsigned fromFirst = 8 + firstZeros + (first == 0 ? 1u : 0u);
    const unsigned secondEmpty = 0u - (second == 0 ? 1u : 0u);
    return static_cast<int>((fromFirst & secondEmpty) | (secondZeros & ~secondEmpty));
}

// Keeps 16 digit values, two words as EightDigitValues gives them, in
// out.DigitValues, writes them (and '0' for the two after them) as
// characters where Spelled, and gives how many of the 16 end as '0' (16 for
// all zeros).
template <bool Spelled>
inline int KeepSixteenDigits(std::uint64_t first, std::uint64_t second, DecimalExpansion &out)
{
    out.DigitValues[0] = first;
    out.DigitValues[1] = second;
    if constexpr (Spelled) {
        StoreDigits(out.DigitString, first, second);
        StoreInOrder(out.DigitString + 16, std::uint16_t { 0x3030u });
    }
    return TrailingZeroDigits(first, second);
}

// The same of the 16 digits of n < 10^16, leading zeros included.
template <bool Spelled> inline int WriteSixteenDigits(std::uint64_t n, DecimalExpansion &out)
{
    constexpr std::uint64_t Ten8 = IntegerPowers[8];
    return KeepSixteenDigits<Spelled>(EightDigitValues(static_cast<std::uint32_t>(n / Ten8)),
        EightDigitValues(static_cast<std::uint32_t>(n % Ten8)), out);
}

// S rounded half up to its first K digits, and those digits as the 16 digit
// values of two words (zero past K), for a cut K known when compiled. Each
// group of four digits is taken from S by its own division, all of them side
// by side, not one after another from the rounded number: the digits are
// there some dozen cycles sooner. With rounded = (S + half) / 10^(18 - K),
// the number the words spell is n = rounded x 10^(16 - K), and its leading
// 4 (j + 1) digits are n / 10^(12 - 4 j); where that divides rounded itself
// (by 10^(K - 4 - 4 j)), it is (S + half) / 10^(14 - 4 j) in one division.
struct RoundedDigits
{
    std::uint64_t Rounded;
    std::uint64_t Words[2];
};

template <int K, int J> inline std::uint64_t LeadingDigits(std::uint64_t sum, std::uint64_t rounded)
{
    constexpr int Up = 4 + 4 * J - K;
    if constexpr (Up < 0)
        return sum / IntegerPowers[14 - 4 * J];
    else
        return rounded * IntegerPowers[Up];
}

template <int K> inline RoundedDigits RoundToDigits(std::uint64_t s)
{
    static_assert(K >= 1 && K <= 16);
    constexpr std::uint64_t Unit = IntegerPowers[18 - K];
    const std::uint64_t sum = s + Unit / 2;
    const std::uint64_t rounded = sum / Unit;
    const std::uint64_t l0 = LeadingDigits<K, 0>(sum, rounded);
    const std::uint64_t l1 = LeadingDigits<K, 1>(sum, rounded);
    const std::uint64_t l2 = LeadingDigits<K, 2>(sum, rounded);
    const std::uint64_t l3 = LeadingDigits<K, 3>(sum, rounded);
    constexpr std::uint64_t Group = IntegerPowers[4];
    // Past a carry into a new first digit the groups are meaningless; the
    // caller takes that case apart.
    return { rounded,
        { GroupDigitValues(l0 | (l1 - l0 * Group) << 32),
            GroupDigitValues((l2 - l1 * Group) | (l3 - l2 * Group) << 32) } };
}

// Writes the 18 digits of n < 10^18, leading zeros included, keeps the first
// 16 as values in out.DigitValues, and gives how many of them end the string
// as '0' (18 for n = 0). The count comes from the digit values themselves: a
// test of one character after another would guess wrong at its end for
// nearly every value.
inline int WriteEighteenDigits(std::uint64_t n, DecimalExpansion &out)
{
    constexpr std::uint64_t Ten10 = IntegerPowers[10];
    const std::uint64_t rest = n % Ten10;
    const std::uint64_t first = EightDigitValues(static_cast<std::uint32_t>(n / Ten10));
    const std::uint64_t second = EightDigitValues(static_cast<std::uint32_t>(rest / 100));
    const auto lastTwo = static_cast<std::uint32_t>(rest % 100);
    const auto last = static_cast<std::uint16_t>((lastTwo / 10) | ((lastTwo % 10) << 8));
    out.DigitValues[0] = first;
    out.DigitValues[1] = second;
    StoreDigits(out.DigitString, first, second);
    StoreInOrder(out.DigitString + 16, static_cast<std::uint16_t>(last | 0x3030u));
    // The last two digits hold their last in the top byte too.
    const int lastZeros = std::countl_zero(static_cast<std::uint16_t>(last | 1u)) / 8;
    return last != 0 ? lastZeros : 2 + TrailingZeroDigits(first, second);
}

// The arithmetic half of the expansion: the decimal exponent E and the 18
// significant digits S as an integer. Kept apart from the digits so that a
// caller with several values can run their arithmetic back to back, where
// the processor overlaps the waits of one with those of the other.
struct ScaledValue
{
    enum Kind : std::uint8_t { Zero, Finite, Infinity, Nan };
    Kind What = Zero;
    bool IsNegative = false;
    int Exponent = 0; // E
    std::int64_t Whole = 0; // S: 10^17 <= S < 10^18
};

// ScaleToDigits from its first try at exponent e, which gave whole: one
// too many digits are divided away, one too few retried one exponent down.
// out holds the sign, and NaN as what it gives up with.
ScaledValue ScaleToDigitsAgain(Extended magnitude, int e, std::int64_t whole, ScaledValue out);

// In whatever floating-point setting is current; it raises no fault for any
// value. bits are the value's own.
[[gnu::always_inline]] inline ScaledValue ScaleToDigits(Extended value, rtl::ExtendedBits bits)
{
    ScaledValue out;
    const int field = bits.SignExponent & SpecialExponentField;
    out.IsNegative = (bits.SignExponent & 0x8000) != 0;
    if (field == 0)
        return out; // zeros and denormals
    if (field == SpecialExponentField) {
        out.What
            = bits.Significand == 0x8000000000000000ull ? ScaledValue::Infinity : ScaledValue::Nan;
        return out;
    }
    // An unnormal (exponent set, leading bit clear) is an invalid operand to
    // the arithmetic unit: it is written as the NaN it would compute to.
    out.What = ScaledValue::Nan;
    if ((bits.Significand >> 63) == 0)
        return out;

    const Extended magnitude = value.Abs();
    // floor(log10 2 * binary exponent) + 1, with log10 2 rounded down to
    // 19728 / 65536: the decimal exponent of the binade's lowest value, so
    // one below the value's own for the binade's values above a power of ten.
    const int e = (((field - 16383) * 19728) >> 16) + 1;
    // The integer store rounds to nearest, ties to even, as rounding to an
    // integer first would, with the same flags; S is then that integer.
    const std::int64_t whole = Scale(magnitude, 18 - e).ToInt();
    // The estimate right: S has its 18 digits at once. Compared unsigned,
    // a negative S falls outside as well.
    if (static_cast<std::uint64_t>(whole) - Ten17 < static_cast<std::uint64_t>(Ten18 - Ten17)) {
        out.What = ScaledValue::Finite;
        out.Exponent = e;
        out.Whole = whole;
        return out;
    }
    // Kept out of line, so that the magnitude stays in its register on the
    // way above instead of being stored for the steps here.
    return ScaleToDigitsAgain(magnitude, e, whole, out);
}

[[gnu::always_inline]] inline ScaledValue ScaleToDigits(Extended value)
{
    return ScaleToDigits(value, value.Bits());
}

// The bits a Double widens to, read from the Double itself: a value just
// computed as a Double need not be stored again in its extended form for
// its exponent to be read.
inline rtl::ExtendedBits WidenedBits(double d)
{
    std::uint64_t bits = 0; // not std::bit_cast, which WebAssembly's C++ library lacks
    std::memcpy(&bits, &d, sizeof bits);
    const auto sign = static_cast<std::uint16_t>((bits >> 48) & 0x8000);
    const int field = static_cast<int>(bits >> 52) & 0x7FF;
    const std::uint64_t fraction = bits & ((std::uint64_t { 1 } << 52) - 1);
    if (field == 0x7FF) // infinity, or a NaN with its payload kept and made quiet
        return { static_cast<std::uint16_t>(sign | 0x7FFF),
            fraction == 0 ? 0x8000000000000000ull : 0xC000000000000000ull | fraction << 11 };
    if (field != 0)
        return { static_cast<std::uint16_t>(sign | (field + 16383 - 1023)),
            0x8000000000000000ull | fraction << 11 };
    if (fraction == 0)
        return { sign, 0 };
    // Subnormal: normal in the extended type, its leading one moved to the top.
    const int shift = std::countl_zero(fraction);
    return { static_cast<std::uint16_t>(sign | (16383 - 1022 - (shift - 11))), fraction << shift };
}

// What ScaleToDigits will find for a finite value other than zero, told
// from bounds of the value's log2 alone, which integer arithmetic on the
// leading bits of the numbers it comes from can give long before the value
// itself is computed: the scaling to 18 digits can then start as soon as
// the value is there, without waiting to read the value's own exponent.
//
// Log2 values are in units of 2^-24.
constexpr std::int64_t Log2Unit = std::int64_t { 1 } << 24;

// Bounds of log2 m for a number m x 2^b with 1 <= m < 2, from the top eight
// bits of m's fraction: i names the 256th of [1, 2) that m lies in.
struct Log2Bounds
{
    std::int32_t Above[256]; // log2(1 + (i + 1) / 256), or a unit more
    std::int32_t Below[256]; // log2(1 + i / 256), or a unit less
};

// log2 y for 1 <= y <= 2, as 2 atanh(z) / ln 2 with z = (y - 1) / (y + 1) <=
// 1/3, whose series has shrunk below 10^-19 after twenty terms.
constexpr double Log2OfSmall(double y)
{
    const double z = (y - 1) / (y + 1);
    double term = z, sum = 0;
    for (int k = 1; k < 42; k += 2) {
        sum += term / k;
        term *= z * z;
    }
    return 2 * sum / 0.6931471805599453094;
}

constexpr Log2Bounds MakeLog2Bounds()
{
    Log2Bounds b {};
    for (int i = 0; i < 256; ++i) {
        // Truncated toward zero, the values being positive; a unit more
        // each way keeps them on their sides whatever the last bit.
        b.Above[i] = static_cast<std::int32_t>(
                         Log2OfSmall(1 + (i + 1) / 256.0) * static_cast<double>(Log2Unit))
            + 2;
        b.Below[i]
            = static_cast<std::int32_t>(Log2OfSmall(1 + i / 256.0) * static_cast<double>(Log2Unit))
            - 1;
    }
    return b;
}

inline constexpr Log2Bounds Log2Table = MakeLog2Bounds();

// The log2 of a positive number lies within Low..High.
struct Log2Range
{
    std::int64_t Low = 0;
    std::int64_t High = 0;
};

// Of digits > 0.
inline Log2Range Log2Of(std::uint64_t digits)
{
    // The leading one moved to the top, the next eight bits below it.
    const int leadingZeros = std::countl_zero(digits);
    const auto top = static_cast<unsigned>((digits << leadingZeros) >> 55) & 0xFF;
    const std::int64_t whole = (63 - leadingZeros) * Log2Unit;
    return { whole + Log2Table.Below[top], whole + Log2Table.Above[top] };
}

// Of a positive finite Double. A normal one, as every factor of the
// catalogue is, straight from its own exponent and leading fraction bits,
// which the linear conversion asks of both factors on every line; a
// subnormal one from the bits it widens to, where it is normal too.
inline Log2Range Log2Of(double d)
{
    std::uint64_t bits = 0; // not std::bit_cast, which WebAssembly's C++ library lacks
    std::memcpy(&bits, &d, sizeof bits);
    int exponent = static_cast<int>(bits >> 52) - 1023;
    auto top = static_cast<unsigned>(bits >> 44) & 0xFF;
    if (exponent == -1023) [[unlikely]] {
        const rtl::ExtendedBits widened = WidenedBits(d);
        exponent = (widened.SignExponent & SpecialExponentField) - 16383;
        top = static_cast<unsigned>(widened.Significand >> 55) & 0xFF;
    }
    const std::int64_t whole = exponent * Log2Unit;
    return { whole + Log2Table.Below[top], whole + Log2Table.Above[top] };
}

// log2 10 in units, to the nearest: its error times a decimal exponent stays
// below a tenth of ScalingSlack.
constexpr std::int64_t Log2Of10 = 55732706;

// What the ranges leave out, all far below it: the roundings of the steps
// that make the value (a few parts in 2^64 each) and the error of Log2Of10.
// A range this much wider only sends more values the slow way.
constexpr std::int64_t ScalingSlack = std::int64_t { 1 } << 14;

// Where ScaleToDigits will go for a value whose log2 is within the range:
// it estimates the decimal exponent from the value's binary exponent, which
// is one too low (one too many digits, divided away: FromBelow) or one too
// high (one too few, retried) for the values of some binades, and either
// way ends at Exponent. Known only where the range lies clear of the
// boundaries of binades and of decimal exponents, and Exponent is above
// LowestPlanned, so that the value is not subnormal.
struct ScalingPlan
{
    bool Known = false;
    bool FromBelow = false;
    int Exponent = 0;
};

constexpr int LowestPlanned = -4800;

inline ScalingPlan PlanScaling(Log2Range range)
{
    const std::int64_t low = range.Low - ScalingSlack;
    const std::int64_t high = range.High + ScalingSlack;
    ScalingPlan plan;
    // The binary exponent, as ScaleToDigits reads it, and its estimate.
    const auto binary = static_cast<int>(low >> 24);
    const int estimate = ((binary * 19728) >> 16) + 1;
    // floor(x / log2 10) + 1, with x made positive first so that the
    // division rounds down: no value's log2 is below -5000 x log2 10.
    constexpr int Lift = 6000;
    const auto decimal = [](std::int64_t x) {
        return static_cast<int>(static_cast<std::uint64_t>(x + Lift * Log2Of10)
                   / static_cast<std::uint64_t>(Log2Of10))
            - Lift + 1;
    };
    plan.Exponent = decimal(low);
    plan.FromBelow = estimate == plan.Exponent - 1;
    plan.Known = binary == static_cast<int>(high >> 24) && decimal(high) == plan.Exponent
        && plan.Exponent > LowestPlanned && estimate - plan.Exponent >= -1
        && estimate - plan.Exponent <= 1;
    return plan;
}

// round(whole / 10), ties to even, as the extended division by 10 and the
// integer store round it for 0 <= whole < 2^63: the quotient keeps at least
// four bits of its fraction, where every tenth but 0.5 stays on its side of
// one half.
inline std::int64_t TenthHalfEven(std::int64_t whole)
{
    const auto w = static_cast<std::uint64_t>(whole);
    const std::uint64_t q = w / 10;
    const std::uint64_t r = w - q * 10;
    // r > 5, or r = 5 with q odd: one test, with no branch to guess.
    return static_cast<std::int64_t>(q + (r + (q & 1) > 5 ? 1 : 0));
}

// ScaleToDigits of a finite value other than zero whose plan is known: the
// same steps, chosen by the plan, not by the value's exponent. False, with
// nothing written, for an S outside its range, where the caller must ask
// ScaleToDigits itself.
[[gnu::always_inline]] inline bool ScaleToDigitsPlanned(
    Extended value, const ScalingPlan &plan, bool negative, ScaledValue &out)
{
    const int from = plan.FromBelow ? plan.Exponent - 1 : plan.Exponent;
    const std::int64_t first = Scale(value.Abs(), 18 - from).ToInt();
    // A negative first (the integer indefinite) goes the slow way below.
    const std::int64_t whole = plan.FromBelow && first >= 0 ? TenthHalfEven(first) : first;
    if (static_cast<std::uint64_t>(whole) - Ten17 >= static_cast<std::uint64_t>(Ten18 - Ten17))
        return false;
    out.What = ScaledValue::Finite;
    out.IsNegative = negative;
    out.Exponent = plan.Exponent;
    out.Whole = whole;
    return true;
}

// The digits half: S cut at precision P (and at D decimals unless D < 0),
// rounded half up. It fills a fresh expansion of the caller's, which stays
// the zero one where nothing else is written: built in place, not copied out.
// Not Spelled, a cut at up to 16 digits leaves DigitString as it was, for a
// caller that reads the digit values only: the text writers, which would
// otherwise store the string on every line for no reader.
template <bool Spelled = true>
[[gnu::always_inline]] inline void CutDigits(
    const ScaledValue &scaled, int precision, int decimals, DecimalExpansion &out)
{
    switch (scaled.What) {
    case ScaledValue::Zero:
        return;
    case ScaledValue::Infinity:
        out.DecimalExponent = DecimalExpansion::InfinityExponent;
        out.IsNegative = scaled.IsNegative;
        return;
    case ScaledValue::Nan:
        out.DecimalExponent = DecimalExpansion::NanExponent;
        return;
    case ScaledValue::Finite:
        break;
    }
    int e = scaled.Exponent;
    const int p18 = std::clamp(precision, 0, 18);
    long long cut = p18;
    if (decimals >= 0) {
        cut = static_cast<long long>(e) + decimals;
        if (cut < 0)
            return;
        cut = std::min<long long>(cut, p18);
    }
    const int k = static_cast<int>(cut);

    // Half up at the k-th digit, on the integer: half a unit of the k-th
    // digit added before the digits from it on are divided away, and the
    // carry through a run of nines is the increment of the quotient. A
    // branch on the digit at the cut would guess wrong half the time. At
    // k = 18 the unit is 1 and nothing is added. Below 1.5 x 10^18, the sum
    // cannot wrap.
    const auto s = static_cast<std::uint64_t>(scaled.Whole);
    const std::uint64_t unit = IntegerPowers[18 - k];
    // The general format's cut and the fixed format's usual one are
    // constants, which saves the divisions and lets their digits come
    // straight from S. Each keeps its own digits: one shared by both, and
    // the other cuts, made the batch one to two percent slower.
    RoundedDigits cut15 {}, cut10 {};
    if (k == 15)
        cut15 = RoundToDigits<15>(s);
    else if (k == 10)
        cut10 = RoundToDigits<10>(s);
    const std::uint64_t rounded = k == 15 ? cut15.Rounded
        : k == 10                         ? cut10.Rounded
                                          : (s + unit / 2) / unit;
    int length;
    if (rounded == IntegerPowers[k]) {
        // Nines throughout: the carry makes a new first digit.
        if constexpr (Spelled)
            out.DigitString[0] = '1';
        out.DigitValues[0] = 1;
        length = 1;
        ++e;
    } else if (k <= 16) {
        // Both formats keep at most 16 digits: two words of eight, with no
        // split of the last two.
        if (k == 15)
            length = 16 - KeepSixteenDigits<Spelled>(cut15.Words[0], cut15.Words[1], out);
        else if (k == 10)
            length = 16 - KeepSixteenDigits<Spelled>(cut10.Words[0], cut10.Words[1], out);
        else
            length = 16 - WriteSixteenDigits<Spelled>(rounded * IntegerPowers[16 - k], out);
    } else {
        length = 18 - WriteEighteenDigits(rounded * unit, out);
    }
    out.Length = static_cast<std::uint8_t>(length);
    out.DecimalExponent = static_cast<std::int16_t>(e);
    out.IsNegative = scaled.IsNegative;
}

// Both halves, in whatever floating-point setting is current.
[[gnu::always_inline]] inline void Expand(
    Extended value, int precision, int decimals, DecimalExpansion &out)
{
    CutDigits(ScaleToDigits(value), precision, decimals, out);
}

} // namespace detail

} // namespace convert
