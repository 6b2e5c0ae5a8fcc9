#include "convert/conversion.h"

#include "catalogue/catalogue.h"
#include "convert/number_text_detail.h"
#include "runtime/extended.h"

namespace convert {

namespace {

constexpr const char *ErrorText = "Error!";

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

ConvertOutcome Failed()
{
    ConvertOutcome outcome;
    outcome.Text = ErrorText;
    outcome.SwapEnabled = false;
    return outcome;
}

// One rounded step checked at once, so that a fault is reported by the step
// that raised it and the next step starts with clear flags.
Extended Checked(Extended x)
{
    rtl::fpu::CheckFaults();
    return x;
}

// A temperature is held as a Double as soon as it is computed; the next
// formula starts from that Double. Narrowing beyond the Double range raises
// overflow.
double Narrow(Extended x)
{
    const double d = x.ToDouble();
    rtl::fpu::CheckFaults();
    return d;
}

double KelvinFromCelsius(double c)
{
    return Narrow(Extended::FromDouble(c) + Extended::FromFloat(KelvinOffset));
}
double CelsiusFromKelvin(double k)
{
    return Narrow(Extended::FromDouble(k) - Extended::FromFloat(KelvinOffset));
}
// 1.8 x C + 32 is extended throughout and rounded to Double once, at the end;
// for C above about 9.987e307 in magnitude that rounding overflows.
double FahrenheitFromCelsius(double c)
{
    const Extended scaled = Checked(FahrenheitSlope() * Extended::FromDouble(c));
    return Narrow(scaled + Extended::FromFloat(FahrenheitOffset));
}
double CelsiusFromFahrenheit(double f)
{
    const Extended shifted
        = Checked(Extended::FromDouble(f) - Extended::FromFloat(FahrenheitOffset));
    return Narrow(shifted * CelsiusSlope());
}

// ConvertValue(3, 0, 33, "1") -> "0.77755905511811", Swap'em enabled.
// The ratio is rounded on its own before it meets the value: (v * f_in) / f_out
// differs in the last digit for some inputs (667 "barrel, bulk" in "rod"). The
// product stays extended, so 1E400 converts although no Double holds it.
ConvertOutcome ConvertLinear(int measure, int inUnit, int outUnit, std::string_view text)
{
    ConvertOutcome outcome;
    try {
        Extended v;
        if (!unscoped::TextToValue(text, v))
            return Failed();
        const Extended ratio = Checked(Extended::FromDouble(catalogue::UnitFactors[measure][inUnit])
            / Extended::FromDouble(catalogue::UnitFactors[measure][outUnit]));
        const Extended p = Checked(ratio * v);
        // A signed test: zero and every negative result take the fixed format.
        const bool fixed = p < FixedThreshold();
        outcome.Text = fixed ? unscoped::ValueToFixedText(p) : unscoped::ValueToGeneralText(p);
        outcome.SwapEnabled = true;
    } catch (const rtl::Exception &) {
        return Failed();
    }
    return outcome;
}

// ConvertValue(6, 0, 1, "37") -> "98.6"; ConvertValue(6, 2, 0, "-1") ->
// "-274.75" with the range warning. All three scales are computed before the
// output scale is chosen, so an overflow escapes whatever the output scale.
ConvertOutcome ConvertTemperature(int inScale, int outScale, std::string_view text)
{
    ConvertOutcome outcome;
    // Enabled before the parse: it stays enabled when the overflow below escapes.
    outcome.SwapEnabled = true;
    double input;
    try {
        Extended parsed;
        if (!unscoped::TextToValue(text, parsed))
            return Failed();
        input = Narrow(parsed);
    } catch (const rtl::Exception &) {
        return Failed();
    }

    double c, f, k;
    try {
        switch (inScale) {
        case Celsius:
            c = input;
            k = KelvinFromCelsius(c);
            f = FahrenheitFromCelsius(c);
            break;
        case Fahrenheit:
            f = input;
            c = CelsiusFromFahrenheit(f);
            k = KelvinFromCelsius(c);
            break;
        default:
            k = input;
            c = CelsiusFromKelvin(k);
            f = FahrenheitFromCelsius(c);
            break;
        }
    } catch (const rtl::Exception &) {
        // Not handled here: the caller reports it, the output keeps its text
        // and no warning is shown, even for a huge negative Celsius value.
        outcome.Escaped = std::current_exception();
        return outcome;
    }

    // Compared on the extended unit, whose flags the scope restores: a Double
    // comparison would leave a subnormal C's denormal flag in the caller's SSE
    // status.
    outcome.RangeWarning = Extended::FromDouble(c) < Extended::FromFloat(LowestCelsius);
    const double chosen = outScale == Celsius ? c : outScale == Fahrenheit ? f : k;
    outcome.Text = unscoped::ValueToGeneralText(Extended::FromDouble(chosen));
    return outcome;
}

bool IsUnitOf(int measure, int unit)
{
    return unit >= 0 && unit <= catalogue::LastIndex[measure];
}

} // namespace

ConvertOutcome ConvertValue(
    int measureIndex, int inUnitIndex, int outUnitIndex, std::string_view inputText)
{
    if (measureIndex < 0 || measureIndex >= catalogue::MeasureSlots)
        return {}; // no measure chosen: nothing changes
    // A unit position the measure does not have would read a slot without a
    // factor (or outside the table): refuse it as bad input rather than
    // compute from it.
    if (!IsUnitOf(measureIndex, inUnitIndex) || !IsUnitOf(measureIndex, outUnitIndex))
        return Failed();

    rtl::fpu::Scope scope;
    if (measureIndex == catalogue::TemperatureMeasure)
        return ConvertTemperature(inUnitIndex, outUnitIndex, inputText);
    return ConvertLinear(measureIndex, inUnitIndex, outUnitIndex, inputText);
}

std::string EscapedMessage(const ConvertOutcome &outcome)
{
    if (!outcome.Escaped)
        return {};
    try {
        std::rethrow_exception(outcome.Escaped);
    } catch (const std::exception &error) {
        return error.what();
    } catch (...) {
        return {};
    }
}

} // namespace convert
