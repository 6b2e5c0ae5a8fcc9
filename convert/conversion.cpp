#include "convert/conversion.h"

#include "catalogue/catalogue.h"
#include "convert/digit_writers.h"
#include "convert/number_text.h"
#include "convert/parse.h"
#include "runtime/extended.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace convert {

namespace {

constexpr const char ErrorText[] = "Error!";
constexpr std::uint8_t ErrorLength = sizeof ErrorText - 1;

// The extended value nearest 1e-05, which lies just below it: the texts
// "0.00001" and "1E-5" parse to this very value, so a result equal to the
// typed threshold takes the general format.
Extended FixedThreshold()
{
    return Extended::FromBits(0x3FEE, 0xA7C5AC471B478423); // 1e-05
}

// Kelvin offset 273.75, this program's own value: not a typo for 273.15.
constexpr float KelvinOffset = 273.75f;
// The same figure: 0 Kelvin converts to exactly this Celsius value, which
// gives no warning.
constexpr float LowestCelsius = -273.75f;
constexpr float FahrenheitOffset = 32.0f;

Extended FahrenheitSlope()
{
    return Extended::FromBits(0x3FFF, 0xE666666666666666); // 1.8
}
Extended CelsiusSlope()
{
    return Extended::FromBits(0x3FFE, 0x8E38E38E38E38E39); // 5/9
}

enum Scale { Celsius = 0, Fahrenheit = 1, Kelvin = 2 };

detail::LineResult Failed(char *text)
{
    std::copy_n(ErrorText, ErrorLength, text);
    detail::LineResult result;
    result.Length = ErrorLength;
    return result;
}

// An invalid operation, a division by zero or an overflow raised by any step
// since the flags were last clear. Underflow, inexact and denormal pass.
bool Faulted()
{
    return (rtl::fpu::ReadFlags() & (rtl::fpu::Invalid | rtl::fpu::ZeroDivide | rtl::fpu::Overflow))
        != 0;
}

// Whether an extended value is an infinity or a NaN, read from its bits,
// which waits only for the value: reading the fault flags waits for every
// step before it, and clearing them for every step around it.
bool IsSpecial(rtl::ExtendedBits bits)
{
    return (bits.SignExponent & detail::SpecialExponentField) == detail::SpecialExponentField;
}
bool IsSpecial(double d)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &d, sizeof bits);
    return ((bits >> 52) & 0x7FF) == 0x7FF;
}

// A finite Double above zero: within 2^-1074..2^1024. The catalogue's
// factors all are.
bool IsOrdinary(double d)
{
    std::uint64_t bits = 0; // not std::bit_cast, which WebAssembly's C++ library lacks
    std::memcpy(&bits, &d, sizeof bits);
    // Zero wraps to the top; the sign bit puts every negative value there too,
    // along with the infinities and NaNs.
    return bits - 1 < (std::uint64_t { 0x7FF } << 52) - 1;
}

// Looking for a fault waits for the steps it would come from, so it is
// skipped where none can come. A text of at most ShortDigits digits is
// below 10^(18 + Scale), and the scaling steps on the way to it only grow
// (or, downward, only shrink) the digits; two ordinary Doubles are within
// 10^632 of each other. Neither a value below 10^4018 nor its product with
// such a ratio comes near the extended range's top (about 1.19 x 10^4932),
// and ordinary factors divide and multiply without an invalid operation or
// a division by zero.
constexpr int LinearQuietScale = 4000;
// 10^(18 + 280) x 1.8 + 32, and every other step of the three scales, stays
// far inside the Double range (about 1.8 x 10^308).
constexpr int TemperatureQuietScale = 280;

// ordinary: both factors are.
bool LinearMayFault(const detail::NumberText &read, bool ordinary)
{
    return !read.IsShort || read.Scale > LinearQuietScale || !ordinary;
}

bool TemperatureMayFault(const detail::NumberText &read)
{
    return !read.IsShort || read.Scale > TemperatureQuietScale;
}

// A temperature is held as a Double as soon as it is computed; the next
// formula starts from that Double. Narrowing beyond the Double range
// overflows to an infinity, tested after all three scales. Each is stored
// where it is kept, and loaded again, and its bits read, from there.
void Narrow(Extended x, double &into)
{
    x.StoreDouble(into);
}

// c < LowestCelsius, compared on the bits: a Double comparison would leave
// a subnormal C's denormal flag in the caller's SSE status, and one on the
// extended unit waits for both to be loaded. Below it are the negative
// values of a greater magnitude, up to the infinity but not the NaNs.
bool BelowLowestCelsius(double c)
{
    constexpr auto Lowest = static_cast<double>(LowestCelsius);
    std::uint64_t bits = 0, lowest = 0;
    std::memcpy(&bits, &c, sizeof bits);
    std::memcpy(&lowest, &Lowest, sizeof lowest);
    constexpr std::uint64_t Sign = std::uint64_t { 1 } << 63;
    const std::uint64_t magnitude = bits & ~Sign;
    return (bits & Sign) != 0 && magnitude > (lowest & ~Sign)
        && magnitude <= (std::uint64_t { 0x7FF } << 52);
}

void KelvinFromCelsius(const double &c, double &k)
{
    Narrow(Extended::FromDouble(c) + Extended::FromFloat(KelvinOffset), k);
}
void CelsiusFromKelvin(const double &k, double &c)
{
    Narrow(Extended::FromDouble(k) - Extended::FromFloat(KelvinOffset), c);
}
// 1.8 x C + 32 is extended throughout and rounded to Double once, at the end;
// for C above about 9.987e307 in magnitude that rounding overflows.
void FahrenheitFromCelsius(const double &c, double &f)
{
    Narrow(FahrenheitSlope() * Extended::FromDouble(c) + Extended::FromFloat(FahrenheitOffset), f);
}
void CelsiusFromFahrenheit(const double &f, double &c)
{
    Narrow((Extended::FromDouble(f) - Extended::FromFloat(FahrenheitOffset)) * CelsiusSlope(), c);
}

// ConvertValue(3, 0, 33, "1") -> "0.77755905511811", Swap'em enabled.
// The ratio is rounded on its own before it meets the value: (v * f_in) / f_out
// differs in the last digit for some inputs (667 "barrel, bulk" in "rod"). The
// product stays extended, so 1E400 converts although no Double holds it.
// A fault of the parse, the ratio or the product fails the line alike. With
// two ordinary factors the one fault possible is an overflow, of the value
// or of the product, and either leaves the product infinite: that is what
// is tested, not the flags, which are left as they are. Other factors (no
// unit of the catalogue has them) have the flags cleared, and read, after.
detail::LineResult ConvertLinear(
    int measure, int inUnit, int outUnit, std::string_view text, char *into)
{
    detail::NumberText read;
    if (!detail::ReadNumberText(text, DecimalMark, read))
        return Failed(into);
    const double inFactor = catalogue::UnitFactors[measure][inUnit];
    const double outFactor = catalogue::UnitFactors[measure][outUnit];
    const bool ordinary = IsOrdinary(inFactor) && IsOrdinary(outFactor);
    if (!ordinary)
        rtl::fpu::ClearFlags();
    const Extended v = detail::ValueOf(read);
    const Extended ratio = Extended::FromDouble(inFactor) / Extended::FromDouble(outFactor);
    const Extended p = ratio * v;
    const bool quiet = !LinearMayFault(read, ordinary);
    if (!ordinary && Faulted())
        return Failed(into);
    std::optional<rtl::ExtendedBits> bits;
    if (!quiet && ordinary) {
        bits = p.Bits();
        if (IsSpecial(*bits))
            return Failed(into);
    }
    // From the digits and the factors alone, long before the product is
    // done, where the scaling to 18 digits will go: it then starts as soon
    // as the product is there, instead of waiting for the product's own
    // exponent to be read. Where the plan is not sure, the exponent is read
    // after all.
    detail::ScaledValue scaled;
    detail::ScalingPlan plan;
    if (quiet && read.Digits != 0) {
        const detail::Log2Range digits = detail::Log2Of(read.Digits);
        const detail::Log2Range in = detail::Log2Of(inFactor);
        const detail::Log2Range out = detail::Log2Of(outFactor);
        const std::int64_t scale = read.Scale * detail::Log2Of10;
        plan = detail::PlanScaling(
            { digits.Low + scale + in.Low - out.High, digits.High + scale + in.High - out.Low });
    }
    if (!plan.Known || !detail::ScaleToDigitsPlanned(p, plan, read.IsNegative, scaled))
        scaled = bits ? detail::ScaleToDigits(p, *bits) : detail::ScaleToDigits(p);
    // A signed test: zero and every negative result take the fixed format.
    const bool fixed = p < FixedThreshold();
    detail::LineResult result;
    result.Length = static_cast<std::uint8_t>(
        fixed ? detail::WriteFixedText(scaled, into) : detail::WriteGeneralText(scaled, into));
    result.SwapEnabled = true;
    return result;
}

// ConvertValue(6, 0, 1, "37") -> "98.6"; ConvertValue(6, 2, 0, "-1") ->
// "-274.75" with the range warning. All three scales are computed before the
// output scale is chosen, so an overflow escapes whatever the output scale:
// Escaped, with nothing written.
detail::LineResult ConvertTemperature(int inScale, int outScale, std::string_view text, char *into)
{
    detail::NumberText read;
    if (!detail::ReadNumberText(text, DecimalMark, read))
        return Failed(into);
    const bool mayFault = TemperatureMayFault(read);
    // The three scales' values, by scale; any other scale is Kelvin.
    double t[3];
    const auto scale = [](int s) { return s == Celsius || s == Fahrenheit ? s : Kelvin; };
    double &c = t[Celsius], &f = t[Fahrenheit], &k = t[Kelvin];
    double &input = t[scale(inScale)];
    // A parse that overflowed, or a value beyond the Double range: both fail
    // the same way, and both leave the input infinite, which is tested in
    // place of the flags.
    Narrow(detail::ValueOf(read), input);
    if (mayFault && IsSpecial(input))
        return Failed(into);

    switch (scale(inScale)) {
    case Celsius:
        KelvinFromCelsius(c, k);
        FahrenheitFromCelsius(c, f);
        break;
    case Fahrenheit:
        CelsiusFromFahrenheit(f, c);
        KelvinFromCelsius(c, k);
        break;
    default:
        CelsiusFromKelvin(k, c);
        FahrenheitFromCelsius(c, f);
        break;
    }
    // From a finite Double every step here stays far inside the extended
    // range; the one that can fault is the narrowing of 1.8 x C + 32, the
    // last step of both scales that compute it, and its overflow leaves F
    // infinite. So one test after all three finds what a test of the flags
    // after each step would. Not handled here: the caller reports it, the
    // output keeps its text and no warning is shown, even for a huge
    // negative Celsius value.
    detail::LineResult result;
    if (mayFault && IsSpecial(f)) {
        result.Escaped = true;
        return result;
    }

    result.RangeWarning = BelowLowestCelsius(c);
    const double &chosen = t[scale(outScale)];
    // Its exponent read from the Double, which is at hand.
    result.Length = static_cast<std::uint8_t>(detail::WriteGeneralText(
        detail::ScaleToDigits(Extended::FromDouble(chosen), detail::WidenedBits(chosen)), into));
    result.SwapEnabled = true;
    return result;
}

bool IsUnitOf(int measure, int unit)
{
    return catalogue::IsUnit(measure, unit);
}

detail::LineResult Convert(int measure, int inUnit, int outUnit, std::string_view text, char *into)
{
    if (measure == catalogue::TemperatureMeasure)
        return ConvertTemperature(inUnit, outUnit, text, into);
    return ConvertLinear(measure, inUnit, outUnit, text, into);
}

static_assert(detail::LineTextRoom >= detail::TextRoom);

} // namespace

namespace detail {

LineResult ConvertLine(
    int measureIndex, int inUnitIndex, int outUnitIndex, std::string_view inputText, char *text)
{
    return Convert(measureIndex, inUnitIndex, outUnitIndex, inputText, text);
}

} // namespace detail

ConvertOutcome ConvertValue(
    int measureIndex, int inUnitIndex, int outUnitIndex, std::string_view inputText)
{
    if (measureIndex < 0 || measureIndex >= catalogue::MeasureSlots)
        return {}; // no measure chosen: nothing changes
    ConvertOutcome outcome;
    // A unit position the measure does not have would read a slot without a
    // factor (or outside the table): refuse it as bad input rather than
    // compute from it.
    if (!IsUnitOf(measureIndex, inUnitIndex) || !IsUnitOf(measureIndex, outUnitIndex)) {
        outcome.Text = ErrorText;
        outcome.SwapEnabled = false;
        return outcome;
    }

    char text[detail::LineTextRoom];
    detail::LineResult result;
    {
        rtl::fpu::Scope scope;
        result = Convert(measureIndex, inUnitIndex, outUnitIndex, inputText, text);
    }
    if (result.Escaped) {
        // The swap button was enabled before the overflow, and stays so.
        outcome.SwapEnabled = true;
        outcome.Escaped = rtl::MathFault::Overflow;
        return outcome;
    }
    outcome.Text.emplace(text, result.Length);
    outcome.SwapEnabled = result.SwapEnabled;
    outcome.RangeWarning = result.RangeWarning;
    return outcome;
}

std::string EscapedMessage(const ConvertOutcome &outcome)
{
    return outcome.Escaped ? rtl::MessageOf(*outcome.Escaped) : std::string();
}

} // namespace convert
