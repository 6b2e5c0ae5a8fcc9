// The batch's entry point: many conversions inside one floating-point scope,
// each answering as ConvertValue would, whatever fault flags the lines
// before it left raised.
#include "convert/conversion.h"

#include "catalogue/catalogue.h"
#include "convert/number_text.h"
#include "runtime/extended.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Line
{
    int measure, inUnit, outUnit;
    std::string input;
};

constexpr unsigned Faults = rtl::fpu::Invalid | rtl::fpu::ZeroDivide | rtl::fpu::Overflow;
constexpr char Unwritten = '\x7F';

// Ordinary values, texts that are no number, values that fail by overflow
// in the parse or the product, denormal and zero results, long digit
// strings, both paths. A line that took a fault left raised by the one
// before as its own would turn into "Error!".
std::vector<Line> Lines()
{
    const std::string manyDigits(5000, '7');
    std::vector<Line> lines = {
        { 3, 0, 33, "1" },
        { 3, 21, 11, "-1" },
        { 7, 9, 6, "12345.678" },
        { 0, 0, 17, "  7.25e-9  " },
        { 3, 0, 0, "0" },
        { 3, 0, 0, "-0" },
        { 3, 0, 0, "abc" },
        { 3, 0, 0, "" },
        { 3, 0, 0, "1E4999" }, // overflow in the parse
        { 3, 0, 0, "999999999999999999e4915" }, // the same from the lowest exponent
        { 3, 0, 0, "1.2e4932" },
        { 3, 0, 0, "1E5000" }, // exponent digits left unread
        { 3, 0, 0, manyDigits }, // the digit string overflows
        { 3, 0, 0, manyDigits + "x" }, // and is no number after all
        { 3, 0, 0, "1e-4940" }, // a denormal: written as zero
        { 3, 0, 0, "1E400" },
        { 3, 0, 33, "1.18e4932" }, // the product overflows
        { 3, 33, 0, "1e-4950" },
        { 3, 0, 0, "123456789012345678" }, // 18 digits: one integer
        { 3, 0, 0, "1234567890123456789" }, // 19: the accumulator
        { 3, 0, 0, "0.000000000000000000123456789012345678901" },
        { 3, 0, 0, "999999999999999.5" },
        { 3, 0, 0, "-1234567890.5" },
        { 6, 0, 1, "37" },
        { 6, 2, 0, "-1" }, // the range warning
        { 6, 0, 2, "1e400" }, // beyond the Double range
        { 6, 1, 0, "abc" },
        { 6, 1, 2, "-1e308" }, // Fahrenheit never overflows
        { 6, 2, 1, "4.9e-324" },
    };
    // Each line again after every other, so that whatever one leaves behind
    // meets an ordinary conversion of each path.
    std::vector<Line> interleaved;
    for (const Line &line : lines) {
        interleaved.push_back(line);
        interleaved.push_back({ 3, 0, 33, "1" });
        interleaved.push_back({ 6, 0, 1, "100" });
    }
    return interleaved;
}

class ConvertLine : public testing::TestWithParam<char>
{
protected:
    static void SetUpTestSuite() { catalogue::BuildCatalogue(); }
    void SetUp() override { convert::DecimalMark = GetParam(); }
    void TearDown() override { convert::DecimalMark = '.'; }
};

TEST_P(ConvertLine, AnswersAsConvertValueWhateverFaultsAreRaised)
{
    const char mark = GetParam();
    rtl::fpu::Scope scope;
    bool raised = false;
    for (Line line : Lines()) {
        // Every other line with all three faults raised before it, the
        // others with none.
        raised = !raised;
        if (raised)
            rtl::fpu::WriteFlags(Faults);
        else
            rtl::fpu::ClearFlags();
        for (char &c : line.input)
            if (c == '.')
                c = mark;
        SCOPED_TRACE(testing::Message()
            << line.measure << ' ' << line.inUnit << ' ' << line.outUnit << " \""
            << line.input.substr(0, 40) << (line.input.size() > 40 ? "...\"" : "\""));
        char text[convert::detail::LineTextRoom + 8];
        std::memset(text, Unwritten, sizeof text);
        const convert::detail::LineResult got = convert::detail::ConvertLine(
            line.measure, line.inUnit, line.outUnit, line.input, text);
        ASSERT_FALSE(got.Escaped);

        const convert::ConvertOutcome expected
            = convert::ConvertValue(line.measure, line.inUnit, line.outUnit, line.input);
        ASSERT_TRUE(expected.Text);
        EXPECT_EQ(std::string(text, got.Length), *expected.Text);
        EXPECT_EQ(std::optional<bool>(got.SwapEnabled), expected.SwapEnabled);
        EXPECT_EQ(got.RangeWarning, expected.RangeWarning);
        // The room past the text is scratch space; past the room nothing is touched.
        for (std::size_t i = convert::detail::LineTextRoom; i < sizeof text; ++i)
            ASSERT_EQ(text[i], Unwritten) << "written past the room at " << i;
    }
}

// The temperature overflow leaves the routine: the batch asks ConvertValue
// for the whole outcome instead, and the next line converts as ever.
TEST_P(ConvertLine, SaysWhenTheOverflowEscapes)
{
    rtl::fpu::Scope scope;
    char text[convert::detail::LineTextRoom];
    // 18 nines from the lowest exponent that overflows with them.
    for (const auto &[inScale, input] : { std::pair { 0, "1e308" }, std::pair { 2, "1e308" },
             std::pair { 0, "999999999999999999e290" } }) {
        SCOPED_TRACE(input);
        EXPECT_TRUE(
            convert::detail::ConvertLine(catalogue::TemperatureMeasure, inScale, 1, input, text)
                .Escaped);
        const convert::detail::LineResult next = convert::detail::ConvertLine(3, 0, 33, "1", text);
        ASSERT_FALSE(next.Escaped);
        EXPECT_EQ(std::string(text, next.Length), std::string("0") + GetParam() + "77755905511811");
    }
}

INSTANTIATE_TEST_SUITE_P(Batch, ConvertLine, testing::Values('.', ','),
    [](const auto &p) { return std::string(p.param == '.' ? "point" : "comma"); });

} // namespace
