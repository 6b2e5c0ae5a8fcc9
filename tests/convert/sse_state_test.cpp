// The SSE unit is the caller's too: the core computes on the extended unit
// and must leave the SSE control and status (MXCSR) as it found them, and its
// answers must not depend on the SSE rounding mode. Subnormal Doubles are
// where a stray Double operation shows: it raises the denormal flag.
#include "catalogue/catalogue.h"
#include "convert/conversion.h"
#include "convert/number_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace {

struct SseRow
{
    const char *name;
    int measure, inUnit, outUnit;
    const char *input;
};
void PrintTo(const SseRow &row, std::ostream *os)
{
    *os << row.name << ": (" << row.measure << ", " << row.inUnit << ", " << row.outUnit << ") "
        << row.input;
}

const SseRow SseRows[] = {
    { "subnormal_celsius_to_kelvin", 6, 0, 2, "1e-308" },
    { "subnormal_fahrenheit_to_celsius", 6, 1, 0, "-1e-310" },
    { "subnormal_kelvin_to_fahrenheit", 6, 2, 1, "4e-320" },
    { "ordinary_temperature", 6, 0, 1, "37" },
    { "temperature_below_the_lowest", 6, 2, 0, "-1" },
    { "temperature_escape", 6, 0, 1, "1e308" },
    { "subnormal_linear", 3, 21, 11, "1e-310" },
    { "below_double_linear", 3, 21, 11, "1e-4000" },
    { "linear_overflow", 0, 6, 2, "1e4930" },
};

class SseState : public testing::TestWithParam<SseRow>
{
protected:
    static void SetUpTestSuite() { catalogue::BuildCatalogue(); }
    void SetUp() override
    {
#if !defined(__SSE__)
        GTEST_SKIP() << "no SSE unit on this processor";
#endif
        convert::DecimalMark = '.';
    }
};

#if defined(__SSE__)
struct Seen
{
    std::optional<std::string> Text;
    bool Warning;
    std::string Escaped;
    unsigned MxcsrAfter;
};

Seen Call(const SseRow &row, unsigned mxcsr)
{
    const unsigned saved = _mm_getcsr();
    _mm_setcsr(mxcsr);
    const auto outcome = convert::ConvertValue(row.measure, row.inUnit, row.outUnit, row.input);
    const unsigned after = _mm_getcsr();
    _mm_setcsr(saved);
    return { outcome.Text, outcome.RangeWarning, convert::EscapedMessage(outcome), after };
}
#endif

TEST_P(SseState, IsLeftAsItWasAndDoesNotMatter)
{
#if defined(__SSE__)
    constexpr unsigned Standard = 0x1F80; // all masked, nearest, no flags
    constexpr unsigned TowardZeroWithFlags = 0x1F80 | 0x6000 | 0x20; // and inexact pending
    const Seen standard = Call(GetParam(), Standard);
    const Seen other = Call(GetParam(), TowardZeroWithFlags);
    EXPECT_EQ(standard.MxcsrAfter, Standard);
    EXPECT_EQ(other.MxcsrAfter, TowardZeroWithFlags);
    EXPECT_EQ(other.Text, standard.Text);
    EXPECT_EQ(other.Warning, standard.Warning);
    EXPECT_EQ(other.Escaped, standard.Escaped);
#endif
}
INSTANTIATE_TEST_SUITE_P(Calls, SseState, testing::ValuesIn(SseRows),
    [](const auto &p) { return std::string(p.param.name); });

} // namespace
