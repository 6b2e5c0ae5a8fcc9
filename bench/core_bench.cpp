// The core's costs per call: the parse, both formats and a whole conversion.
// A batch line costs about one parse, one format and the ratio; this says
// which of them to look at when the batch rate falls.
#include "catalogue/catalogue.h"
#include "convert/conversion.h"
#include "convert/number_text.h"

#include <benchmark/benchmark.h>

#include <string_view>

namespace {

void Prepare()
{
    static const bool built = [] {
        catalogue::BuildCatalogue();
        return true;
    }();
    benchmark::DoNotOptimize(built);
    convert::DecimalMark = '.';
}

void TextToValue(benchmark::State &state, std::string_view text)
{
    Prepare();
    for (auto _ : state)
        benchmark::DoNotOptimize(convert::TextToValue(text));
}
BENCHMARK_CAPTURE(TextToValue, one, "1");
BENCHMARK_CAPTURE(TextToValue, short_fraction, "12.5");
BENCHMARK_CAPTURE(TextToValue, seventeen_digits, "0.00791519434628975");
BENCHMARK_CAPTURE(TextToValue, negative_integer, "-12345678901");
BENCHMARK_CAPTURE(TextToValue, exponent, "1.5e300");
BENCHMARK_CAPTURE(TextToValue, spaces_around, "   273.75   ");
BENCHMARK_CAPTURE(TextToValue, thirty_digits, "123456789012345678901234567890");

void ValueToGeneralText(benchmark::State &state, std::string_view text)
{
    Prepare();
    const rtl::Extended value = convert::TextToValue(text);
    for (auto _ : state)
        benchmark::DoNotOptimize(convert::ValueToGeneralText(value));
}
BENCHMARK_CAPTURE(ValueToGeneralText, one, "1");
BENCHMARK_CAPTURE(ValueToGeneralText, fifteen_digits, "0.77755905511811");
BENCHMARK_CAPTURE(ValueToGeneralText, scientific, "1234567890123456");
BENCHMARK_CAPTURE(ValueToGeneralText, small, "0.0000012345678");
BENCHMARK_CAPTURE(ValueToGeneralText, beyond_double, "1e500");

void ValueToFixedText(benchmark::State &state, std::string_view text)
{
    Prepare();
    const rtl::Extended value = convert::TextToValue(text);
    for (auto _ : state)
        benchmark::DoNotOptimize(convert::ValueToFixedText(value));
}
BENCHMARK_CAPTURE(ValueToFixedText, zero, "0");
BENCHMARK_CAPTURE(ValueToFixedText, negative, "-3.28083989501312");
BENCHMARK_CAPTURE(ValueToFixedText, below_threshold, "0.000001");
BENCHMARK_CAPTURE(ValueToFixedText, falls_back, "-12345678901");

// Every public operation holds one fpu::Scope. Restoring flags that were
// already raised on entry (the inexact flag of the arithmetic just before a
// format) costs far more than restoring clear ones.
void FpuScope(benchmark::State &state, unsigned flagsOnEntry)
{
    rtl::fpu::ClearFlags();
    if (flagsOnEntry != 0)
        rtl::fpu::WriteFlags(flagsOnEntry);
    for (auto _ : state) {
        rtl::fpu::Scope scope;
        benchmark::ClobberMemory();
    }
    rtl::fpu::ClearFlags();
}
BENCHMARK_CAPTURE(FpuScope, clear_flags, 0u);
BENCHMARK_CAPTURE(FpuScope, inexact_raised, unsigned { rtl::fpu::Inexact });

struct Conversion
{
    int measure, inUnit, outUnit;
    std::string_view text;
};

void ConvertValue(benchmark::State &state, Conversion conversion)
{
    Prepare();
    for (auto _ : state)
        benchmark::DoNotOptimize(convert::ConvertValue(
            conversion.measure, conversion.inUnit, conversion.outUnit, conversion.text));
}
BENCHMARK_CAPTURE(ConvertValue, linear_archine_to_yard, Conversion { 3, 0, 33, "1" });
BENCHMARK_CAPTURE(ConvertValue, linear_long_result, Conversion { 0, 0, 17, "1" });
BENCHMARK_CAPTURE(ConvertValue, linear_negative_fixed, Conversion { 3, 21, 11, "-1" });
BENCHMARK_CAPTURE(ConvertValue, linear_typed_value, Conversion { 7, 9, 6, "12345.678" });
BENCHMARK_CAPTURE(ConvertValue, temperature_celsius_to_fahrenheit, Conversion { 6, 0, 1, "100" });
BENCHMARK_CAPTURE(ConvertValue, temperature_range_warning, Conversion { 6, 2, 0, "-1" });
// "Error!": the parse turns the text away before any arithmetic.
BENCHMARK_CAPTURE(ConvertValue, linear_not_a_number, Conversion { 3, 21, 11, "abc" });
BENCHMARK_CAPTURE(ConvertValue, temperature_overflow_escapes, Conversion { 6, 0, 1, "1e308" });

// What the batch does for each line: the conversion inside the batch's one
// floating-point scope, the text into a buffer.
void BatchLine(benchmark::State &state, Conversion conversion)
{
    Prepare();
    rtl::fpu::Scope scope;
    char text[convert::detail::LineTextRoom];
    for (auto _ : state) {
        benchmark::DoNotOptimize(convert::detail::ConvertLine(
            conversion.measure, conversion.inUnit, conversion.outUnit, conversion.text, text));
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK_CAPTURE(BatchLine, linear_archine_to_yard, Conversion { 3, 0, 33, "1" });
BENCHMARK_CAPTURE(BatchLine, linear_negative_fixed, Conversion { 3, 21, 11, "-1" });
BENCHMARK_CAPTURE(BatchLine, linear_typed_value, Conversion { 7, 9, 6, "12345.678" });
BENCHMARK_CAPTURE(BatchLine, linear_exponent, Conversion { 0, 0, 17, "7.25e-9" });
BENCHMARK_CAPTURE(BatchLine, temperature_celsius_to_fahrenheit, Conversion { 6, 0, 1, "100" });
BENCHMARK_CAPTURE(BatchLine, linear_not_a_number, Conversion { 3, 21, 11, "abc" });

} // namespace
