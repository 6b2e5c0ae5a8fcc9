// zintaro-convert --batch end to end: the built program, fed bytes on
// standard input, answered line by line in JSON.
#include "catalogue/catalogue.h"
#include "convert/conversion.h"
#include "convert/number_text.h"
#include "tests/cli/convert_program.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::string_view_literals;
using clitest::Lines;
using clitest::RunConvert;

// The protocol's objects. Text goes in as JSON string content, already escaped.
std::string Number(std::string_view text, bool warning = false)
{
    // A converted value is expected with swap true and error null, so only the text and the
    // warning vary between the rows that use this.
    return std::string(R"({"text": ")") + std::string(text) + R"(", "swap": true, "warning": )"
        + (warning ? "true" : "false") + R"(, "error": null})";
}
// Input that cannot be read as a number is still an answer: the text itself says "Error!" and the
// error field stays null. Such a line counts as well formed, so it leaves the exit status at 0 and
// prints no diagnostic.
std::string Failed()
{
    return R"({"text": "Error!", "swap": false, "warning": false, "error": null})";
}
// Overflow goes the other way round from Failed: no text, the message in the error field, and swap
// stays true.
std::string Overflow()
{
    return R"({"text": null, "swap": true, "warning": false, "error": "Floating point overflow"})";
}
// Answer for an index that names no measure, where nothing is converted. Here swap is null, which
// is distinct from the false of Failed.
std::string Unchanged()
{
    return R"({"text": null, "swap": null, "warning": false, "error": null})";
}
// Answer for a line whose fields cannot be used at all. It has this one key instead of the usual
// four, and it is the kind that goes with a diagnostic and exit status 2.
std::string Invalid(std::string_view reason)
{
    return R"({"invalid": ")" + std::string(reason) + R"("})";
}

// Bytes as a reader of a failure wants them: control and high bytes as \xNN.
std::string Visible(std::string_view bytes)
{
    std::string shown;
    for (const char c : bytes) {
        // Where char is signed, a byte such as 0xD0 would be negative, fail the range test as
        // intended but print as FFFFFFD0. As unsigned char it prints as \xD0, and a TAB as \x09.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            shown += c;
        } else {
            // Four characters and the terminating NUL are written at most.
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            shown += escape;
        }
    }
    return shown;
}

// The mark travels as an argument of one byte. Tests that also ask the core must set
// convert::DecimalMark to the same character, since the program runs as its own process and does
// not see that variable.
std::vector<std::string> MarkArgs(char mark)
{
    return { "--batch", "--decimal-mark", std::string(1, mark) };
}

// ---------------------------------------------------------------------------
// One well-formed line, one answer.

struct LineRow
{
    // The name becomes part of the test's name, so it must be unique in its table and hold only
    // letters, digits and underscores.
    const char *name;
    char mark;
    // The line without its LF, which the test appends. The fields are measure, input unit, output
    // unit and TEXT, with a TAB between them.
    std::string_view line;
    std::string expected;
};
void PrintTo(const LineRow &row, std::ostream *os)
{
    *os << row.name << ": '" << row.mark << "' " << Visible(row.line) << " -> " << row.expected;
}

// For example "3\t0\t33\t1" asks for 1 archine (measure 3, unit 0) in unit 33 and expects
// 0.77755905511811. Zero and negative linear results are expected with ten decimals, as in
// -3.2808398950, while temperatures are not: 0 stays "0". The range differs too: 1e400 converts
// for a length but fails as a temperature.
const LineRow LineRows[] = {
    // What the window shows, row for row.
    { "at_creation_barrel_to_rod", '.', "0\t0\t17\t1", Number("0.00791519434628975") },
    { "archine_to_yard", '.', "3\t0\t33\t1", Number("0.77755905511811") },
    { "metre_to_foot_general", '.', "3\t21\t11\t1", Number("3.28083989501312") },
    { "negative_linear_is_fixed", '.', "3\t21\t11\t-1", Number("-3.2808398950") },
    { "zero_linear_is_fixed", '.', "7\t0\t5\t0", Number("0.0000000000") },
    { "many_integer_digits_fall_back", '.', "3\t21\t21\t-12345678901", Number("-1.23456789E10") },
    { "below_threshold_is_fixed", '.', "0\t2\t7\t1", Number("0.0000010000") },
    { "just_above_threshold_is_scientific", '.', "3\t21\t21\t0.00002", Number("2E-5") },
    { "linear_beyond_double_range", '.', "3\t21\t21\t1e400", Number("1E400") },
    { "linear_empty_text", '.', "3\t21\t11\t", Failed() },
    // Shorter than the quick reading's eight bytes, read the careful way.
    { "seven_byte_line", '.', "6\t0\t1\t5", Number("41") },
    { "six_byte_line_empty_text", '.', "3\t1\t1\t", Failed() },
    { "linear_letters", '.', "3\t21\t11\tabc", Failed() },
    { "celsius_to_fahrenheit", '.', "6\t0\t1\t100", Number("212") },
    { "celsius_to_kelvin_own_offset", '.', "6\t0\t2\t100", Number("373.75") },
    { "body_temperature", '.', "6\t0\t1\t37", Number("98.6") },
    { "boiling_fahrenheit_to_celsius", '.', "6\t1\t0\t212", Number("100") },
    { "minus_forty_meets", '.', "6\t0\t1\t-40", Number("-40") },
    { "temperature_never_fixed", '.', "6\t0\t0\t0", Number("0") },
    { "zero_kelvin_no_warning", '.', "6\t2\t0\t0", Number("-273.75") },
    { "lowest_fahrenheit_no_warning", '.', "6\t1\t0\t-460.75", Number("-273.75") },
    { "below_lowest_warns_and_writes", '.', "6\t2\t0\t-1", Number("-274.75", true) },
    { "temperature_letters", '.', "6\t0\t1\tabc", Failed() },
    { "temperature_empty_text", '.', "6\t0\t1\t", Failed() },
    { "temperature_beyond_double", '.', "6\t0\t1\t1e400", Failed() },
    { "celsius_overflow_to_fahrenheit", '.', "6\t0\t1\t1e308", Overflow() },
    { "celsius_overflow_any_scale", '.', "6\t0\t0\t1e308", Overflow() },
    { "kelvin_overflow", '.', "6\t2\t2\t1e308", Overflow() },
    { "huge_negative_overflows_without_warning", '.', "6\t0\t2\t-1e308", Overflow() },
    { "no_measure", '.', "-1\t0\t0\t1", Unchanged() },
    { "measure_ten_is_none", '.', "10\t0\t0\t1", Unchanged() },
    { "lowest_int_measure_units_unchecked", '.', "-2147483648\t-7\t99\tx", Unchanged() },
    { "highest_int_measure", '.', "2147483647\t2147483647\t0\t1", Unchanged() },
    { "leading_zeros_in_indices", '.', "003\t021\t011\t1", Number("3.28083989501312") },
    { "ten_digit_indices", '.', "0000000003\t0000000021\t0000000011\t1",
        Number("3.28083989501312") },
    { "minus_zero_measure_is_zero", '.', "-0\t0\t17\t1", Number("0.00791519434628975") },
    // TEXT arrives byte for byte: spaces, a sign, TABs of its own.
    { "spaces_around_text", '.', "3\t21\t21\t  12.5  ", Number("12.5") },
    { "plus_sign", '.', "3\t21\t21\t+5", Number("5") },
    { "leading_separator", '.', "3\t21\t21\t.5", Number("0.5") },
    { "separator_alone_is_zero", '.', "3\t21\t21\t.", Number("0.0000000000") },
    { "negative_zero_fixed_unsigned", '.', "3\t21\t21\t-0", Number("0.0000000000") },
    { "exponent_without_digits", '.', "3\t21\t21\t1E", Number("1") },
    { "long_zero_padded_exponent", '.', "3\t21\t21\t1E0000000003", Number("1000") },
    { "underflow_to_zero", '.', "3\t21\t21\t1E-4999", Number("0.0000000000") },
    { "tab_before_number", '.', "3\t21\t21\t\t5", Failed() },
    { "tab_after_number", '.', "3\t21\t21\t5\t", Failed() },
    { "thousands_separator", '.', "3\t21\t21\t1,000", Failed() },
    { "extended_overflow", '.', "3\t21\t21\t1E4999", Failed() },
    { "exponent_left_unread", '.', "3\t21\t21\t1E5000", Failed() },
    // The separator is the option's.
    { "comma_reads_and_writes", ',', "3\t21\t21\t1,5", Number("1,5") },
    { "comma_fixed", ',', "3\t21\t11\t-1", Number("-3,2808398950") },
    { "comma_rejects_point", ',', "3\t21\t21\t1.5", Failed() },
    // A separator that JSON must escape, in a number the core writes with it.
    { "quote_separator_escaped", '"', "3\t21\t21\t1\"5", Number(R"(1\"5)") },
    { "backslash_separator_escaped", '\\', "3\t21\t21\t1\\5", Number(R"(1\\5)") },
};

class BatchLine : public testing::TestWithParam<LineRow>
{ };

// Each row gets a run of the program to itself. Status 0 and a silent standard error are required
// of the Failed, Overflow and Unchanged rows as well, because their lines are well formed.
TEST_P(BatchLine, AnswersWithOneObject)
{
    const LineRow &row = GetParam();
    const auto result = RunConvert(MarkArgs(row.mark), std::string(row.line) + "\n");
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(result.Err, "");
    EXPECT_EQ(result.Out, row.expected + "\n");
}
INSTANTIATE_TEST_SUITE_P(Cases, BatchLine, testing::ValuesIn(LineRows),
    [](const auto &p) { return std::string(p.param.name); });

// ---------------------------------------------------------------------------
// A malformed line between two good ones: its own answer, a diagnostic with
// its line number, the rest still converted, exit status 2.

struct MalformedRow
{
    const char *name;
    std::string_view line;
    // Used twice by the test: as the reason inside the JSON answer and as the end of the
    // diagnostic, so the two wordings must agree.
    const char *reason;
};
void PrintTo(const MalformedRow &row, std::ostream *os)
{
    *os << row.name << ": " << Visible(row.line);
}

// The rows also fix which reason wins. Bad fields are reported from the left, so "x\t99\ty\t1"
// names the measure. The 32-bit check applies even without a measure: -1 with unit 4294967296 is
// refused, although small unit indices go unchecked there. 4294967317 is 2^32 + 21 and would pass
// for unit 21 if it were cut to 32 bits. The row with a NUL needs the sv suffix, or its view would
// end at that byte.
const MalformedRow MalformedRows[] = {
    { "empty_line", "", "fewer than three TABs" },
    { "no_tab", "3 21 11 1", "fewer than three TABs" },
    { "two_tabs", "3\t21\t11", "fewer than three TABs" },
    { "letters_as_measure", "Linear\t21\t11\t1", "measure index is not a decimal integer" },
    { "empty_measure", "\t21\t11\t1", "measure index is not a decimal integer" },
    { "plus_sign", "+3\t21\t11\t1", "measure index is not a decimal integer" },
    { "space_before", " 3\t21\t11\t1", "measure index is not a decimal integer" },
    { "space_after", "3 \t21\t11\t1", "measure index is not a decimal integer" },
    { "minus_alone", "-\t21\t11\t1", "measure index is not a decimal integer" },
    { "decimal_index", "3.0\t21\t11\t1", "measure index is not a decimal integer" },
    { "nul_in_index", "3\0\t21\t11\t1"sv, "measure index is not a decimal integer" },
    { "first_bad_field_named", "x\t99\ty\t1", "measure index is not a decimal integer" },
    { "input_unit_letters", "3\tfoot\t11\t1", "input unit index is not a decimal integer" },
    { "output_unit_hex", "3\t21\t0x1\t1", "output unit index is not a decimal integer" },
    { "measure_above_int32", "2147483648\t0\t0\t1", "measure index is outside the 32-bit range" },
    { "measure_below_int32", "-2147483649\t0\t0\t1", "measure index is outside the 32-bit range" },
    { "twenty_digits", "99999999999999999999\t0\t0\t1",
        "measure index is outside the 32-bit range" },
    { "ten_digits_that_wrap_to_metre", "3\t4294967317\t11\t1",
        "input unit index is outside the 32-bit range" },
    { "unit_overflow_without_measure", "-1\t4294967296\t0\t1",
        "input unit index is outside the 32-bit range" },
    { "input_above_last", "3\t34\t0\t1", "input unit index 34 is outside 0..33 of measure 3" },
    { "output_above_last", "6\t0\t3\t1", "output unit index 3 is outside 0..2 of measure 6" },
    { "negative_unit", "2\t-1\t0\t1", "input unit index -1 is outside 0..6 of measure 2" },
    { "empty_slot_within_capacity", "2\t7\t0\t1",
        "input unit index 7 is outside 0..6 of measure 2" },
    { "lowest_int_unit", "9\t0\t-2147483648\t1",
        "output unit index -2147483648 is outside 0..7 of measure 9" },
};

class BatchMalformed : public testing::TestWithParam<MalformedRow>
{ };

TEST_P(BatchMalformed, AnsweredInPlaceAndReported)
{
    const MalformedRow &row = GetParam();
    std::string input = "3\t21\t11\t1\n";
    input += row.line;
    input += "\n3\t21\t11\t-1\n";
    const auto result = RunConvert(MarkArgs('.'), input);
    EXPECT_EQ(result.Status, 2);
    EXPECT_EQ(Lines(result.Out),
        (std::vector<std::string> {
            Number("3.28083989501312"), Invalid(row.reason), Number("-3.2808398950") }));
    EXPECT_EQ(result.Err, std::string("zintaro-convert: line 2: ") + row.reason + "\n");
}
INSTANTIATE_TEST_SUITE_P(Lines, BatchMalformed, testing::ValuesIn(MalformedRows),
    [](const auto &p) { return std::string(p.param.name); });

// ---------------------------------------------------------------------------
// Where lines begin and end.

struct FramingRow
{
    const char *name;
    std::string_view input;
    // One entry for each line the program should see, in input order, so an input split at the
    // wrong place changes the count as well as the answers.
    std::vector<std::string> expected;
    int status;
    // The whole of standard error, not a part to search for; it is empty when the status is 0.
    const char *err;
};
void PrintTo(const FramingRow &row, std::ostream *os)
{
    *os << row.name << ": " << Visible(row.input);
}

// An LF ends a line and does not start another, so "\n" is one empty line while empty input has
// none. All bytes after the third TAB up to the LF are TEXT. In the row with a lone CR, TEXT is
// therefore "1\r3\t21\t21\t2", which is no number, and a single Failed answers it.
const FramingRow FramingRows[] = {
    { "empty_input_no_lines", "", {}, 0, "" },
    { "last_line_without_lf", "3\t21\t11\t1\n3\t21\t11\t-1",
        { Number("3.28083989501312"), Number("-3.2808398950") }, 0, "" },
    { "final_lf_adds_no_line", "3\t21\t11\t1\n", { Number("3.28083989501312") }, 0, "" },
    { "lone_lf_is_an_empty_line", "\n", { Invalid("fewer than three TABs") }, 2,
        "zintaro-convert: line 1: fewer than three TABs\n" },
    { "crlf_cr_belongs_to_text", "3\t21\t11\t1\r\n3\t21\t11\t2\r\n", { Failed(), Failed() }, 0,
        "" },
    { "cr_alone_ends_no_line", "3\t21\t21\t1\r3\t21\t21\t2\n", { Failed() }, 0, "" },
    // Windows' text mode would end the input at this byte.
    { "ctrl_z_is_data", "3\t21\t21\t1\x1a\n3\t21\t21\t2\n", { Failed(), Number("2") }, 0, "" },
    { "cr_in_index_field", "3\r\t21\t21\t1\n",
        { Invalid("measure index is not a decimal integer") }, 2,
        "zintaro-convert: line 1: measure index is not a decimal integer\n" },
    { "every_line_counted", "3\t21\t21\t1\n\n3\t21\t21\t2\nx\t0\t0\t1",
        { Number("1"), Invalid("fewer than three TABs"), Number("2"),
            Invalid("measure index is not a decimal integer") },
        2,
        "zintaro-convert: line 2: fewer than three TABs\n"
        "zintaro-convert: line 4: measure index is not a decimal integer\n" },
};

class BatchFraming : public testing::TestWithParam<FramingRow>
{ };

// Status, answers and diagnostics are compared together, since a wrongly split line could leave
// one of them unchanged.
TEST_P(BatchFraming, SplitsOnLfOnly)
{
    const FramingRow &row = GetParam();
    const auto result = RunConvert(MarkArgs('.'), row.input);
    EXPECT_EQ(result.Status, row.status);
    EXPECT_EQ(Lines(result.Out), row.expected);
    EXPECT_EQ(result.Err, row.err);
}
INSTANTIATE_TEST_SUITE_P(Input, BatchFraming, testing::ValuesIn(FramingRows),
    [](const auto &p) { return std::string(p.param.name); });

// Lines of ten megabytes each, between short ones: every one answered, in place.
TEST(BatchHugeLines, AnsweredInOrder)
{
    // 10 << 20 is 10,485,760 bytes. The second line carries that many spaces on each side of its
    // digit, so it is twice as long.
    constexpr std::size_t Size = 10 << 20;
    std::string input = "3\t21\t11\t1\n";
    input += "3\t21\t21\t" + std::string(Size, ' ') + "5" + std::string(Size, ' ') + "\n";
    input += "3\t21\t21\t" + std::string(Size, '1') + "\n"; // beyond the extended range
    // The measure index still reads as 3: its value is what must fit in 32 bits, not its count of
    // digits.
    input += std::string(Size, '0') + "3\t21\t11\t1\n"; // zeros before the index
    // The three TABs already passed end the index fields, so all of these belong to TEXT, which
    // then fails as a number.
    input += "3\t21\t21\t" + std::string(Size, '\t'); // no final LF
    const auto result = RunConvert(MarkArgs('.'), input);
    // The message is cut to 500 characters because a failure here could bring megabytes of output
    // with it.
    EXPECT_EQ(result.Status, 0) << result.Err.substr(0, 500);
    EXPECT_EQ(Lines(result.Out),
        (std::vector<std::string> { Number("3.28083989501312"), Number("5"), Failed(),
            Number("3.28083989501312"), Failed() }));
}

// ---------------------------------------------------------------------------
// The program against the core linked here: the same answers for many
// generated cases, each byte of TEXT passed on as it is.

std::string Quote(std::string_view text)
{
    // Only the quote and the backslash are escaped, so with '"' as the mark 1"5 becomes 1\"5. A
    // control character would pass through unescaped.
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// Builds the object the program should print, field by field and with the same spacing, because
// the tests compare whole strings. ConvertValue is given no decimal mark, so the caller must set
// convert::DecimalMark and build the catalogue first. There is no form here for an Invalid answer:
// use it only for lines with acceptable indices.
std::string FromCore(int measure, int inUnit, int outUnit, std::string_view text)
{
    const auto outcome = convert::ConvertValue(measure, inUnit, outUnit, text);
    std::string json = "{\"text\": " + (outcome.Text ? Quote(*outcome.Text) : "null");
    json += ", \"swap\": ";
    // An unset SwapEnabled gives null. It has to be tested before the value is read, as an empty
    // optional must not be dereferenced.
    json += !outcome.SwapEnabled ? "null" : *outcome.SwapEnabled ? "true" : "false";
    json += outcome.RangeWarning ? ", \"warning\": true" : ", \"warning\": false";
    // EscapedMessage is called only when the outcome holds an escaped error; otherwise the field
    // is a bare null without quotes.
    json += ", \"error\": "
        + (outcome.Escaped ? Quote(convert::EscapedMessage(outcome)) : std::string("null")) + "}";
    return json;
}

// ---------------------------------------------------------------------------
// Each measure's unit range as the catalogue has it: its last unit converts
// (as the core does), one beyond it on either side is refused with its
// reason. The answers are the core's; the batch adds only the framing.

class BatchMeasure : public testing::TestWithParam<int>
{
protected:
    // Runs once before the tests of this suite, as UnitCount and the core need the tables. The
    // mark is set before each test instead.
    static void SetUpTestSuite() { catalogue::BuildCatalogue(); }
    void SetUp() override { convert::DecimalMark = '.'; }
};

// For measure 3, whose last unit is 33, the three lines are "3\t0\t33\t1", "3\t34\t0\t1" and
// "3\t0\t34\t1". The first must convert, and the others must be refused with 0..33 in the reason,
// once for the input unit and once for the output unit.
TEST_P(BatchMeasure, AcceptsExactlyItsUnits)
{
    const int measure = GetParam();
    const int lastUnit = catalogue::UnitCount(measure) - 1;
    const std::string m = std::to_string(measure);
    const std::string last = std::to_string(lastUnit);
    const std::string beyond = std::to_string(lastUnit + 1);
    const std::string input = m + "\t0\t" + last + "\t1\n" + m + "\t" + beyond + "\t0\t1\n" + m
        + "\t0\t" + beyond + "\t1\n";
    const std::vector<std::string> expected = {
        FromCore(measure, 0, lastUnit, "1"),
        Invalid("input unit index " + beyond + " is outside 0.." + last + " of measure " + m),
        Invalid("output unit index " + beyond + " is outside 0.." + last + " of measure " + m),
    };
    const auto result = RunConvert(MarkArgs('.'), input);
    // Two refused lines are enough for status 2, although the first line converts.
    EXPECT_EQ(result.Status, 2);
    EXPECT_EQ(Lines(result.Out), expected);
}
INSTANTIATE_TEST_SUITE_P(Catalogue, BatchMeasure, testing::Range(0, catalogue::MeasureSlots),
    [](const auto &p) { return "measure_" + std::to_string(p.param); });

// Makes random but well-formed lines, each paired with its answer from FromCore. The mark given
// here must be the one in convert::DecimalMark, or the answers would follow another separator than
// the texts. The library's distributions are not specified to the last draw, so one seed may give
// other cases with another standard library.
class CaseMaker
{
public:
    CaseMaker(char mark, unsigned seed)
        : Mark(mark)
        , Rng(seed)
    { }

    // A line and what the core answers for it.
    std::pair<std::string, std::string> Next()
    {
        const int measure = Measure();
        // Units of a known measure stay within its range, because an index beyond it would be
        // refused with status 2, which the test does not expect. With no such measure the units
        // are not checked, so -5 to 40 may go in.
        const bool known = measure >= 0 && measure <= 9;
        const int inUnit = known ? Pick(0, catalogue::UnitCount(measure) - 1) : Pick(-5, 40);
        const int outUnit = known ? Pick(0, catalogue::UnitCount(measure) - 1) : Pick(-5, 40);
        const std::string text = Text();
        std::string line = std::to_string(measure) + "\t" + std::to_string(inUnit) + "\t"
            + std::to_string(outUnit) + "\t" + text;
        // TEXT reaches the core as the same bytes that end the line, without passing through any
        // parsing here.
        return { std::move(line), FromCore(measure, inUnit, outUnit, text) };
    }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(Rng); }

    // Of twenty equal draws three take no valid measure (-1, 10 or an end of the int range) and
    // three take temperature outright. The other fourteen pick evenly from ten measures, which
    // brings temperature to about 22 percent in all.
    int Measure()
    {
        switch (Pick(0, 19)) {
        case 0:
            return -1;
        case 1:
            return 10;
        case 2:
            // Written as a subtraction because 2147483648 by itself does not fit a 32-bit int.
            return Pick(0, 1) ? -2147483647 - 1 : 2147483647;
        case 3:
        case 4:
        case 5:
            return catalogue::TemperatureMeasure;
        default:
            return Pick(0, 9);
        }
    }

    // For texts written with a point, by printf or in the Edges table. With a comma as the mark
    // they would otherwise fail as numbers and leave the conversions untested.
    std::string WithMark(std::string text) const
    {
        for (char &c : text)
            if (c == '.')
                c = Mark;
        return text;
    }

    std::string Text()
    {
        // Values on both sides of a limit. 9.987e307 times 1.8 is about 1.79766e308 and still fits
        // a Double, while 9.988e307 times 1.8 does not. 1.1e4932 fits the 80-bit extended range
        // and 1.2e4932 is beyond it. With ten decimals -4e-11 is less than half of the last place
        // and 5e-11 is exactly half.
        static const char *const Edges[] = {
            "-273.75",
            "-273.7500000000001",
            "-460.75",
            "-460.7500000001",
            "0.00001",
            "0.0000100000000000000001",
            "0.00000999999999999999",
            "9.987e307",
            "9.988e307",
            "-9.988e307",
            "1.7976931348623157e308",
            "1.8e308",
            "1e4932",
            "1.1e4932",
            "1.2e4932",
            "1e-4950",
            "999999999999999.5",
            "-9999999999.5",
            "-4e-11",
            "5e-11",
            "1e500",
        };
        // Enough for the longest text printed below: a sign, 21 digits, a point and an exponent
        // such as e-308 stay under 30 characters.
        char buffer[64];
        switch (Pick(0, 6)) {
        case 0: { // digits, a separator somewhere, an exponent sometimes
            std::string text = Pick(0, 3) == 0 ? "-" : "";
            const int digits = Pick(1, 22);
            // At 0 the mark leads the digits. Both -1 and the value of digits leave it out, as the
            // loop never reaches them: with three digits, 1 gives a form like 4.07 and 3 gives
            // 407.
            const int point = Pick(-1, digits);
            for (int i = 0; i < digits; ++i) {
                if (i == point)
                    text += Mark;
                text += static_cast<char>('0' + Pick(0, 9));
            }
            if (Pick(0, 2) == 0)
                text += "e" + std::to_string(Pick(-400, 400));
            return text;
        }
        case 1: { // any finite double, written out in full
            double value = 0;
            do {
                // Random bits spread the values over all binary exponents, where an even draw from
                // the range would give almost only huge numbers. Infinities and NaNs, about one
                // pattern in 2048, are drawn again.
                const std::uint64_t bits = std::uniform_int_distribution<std::uint64_t>()(Rng);
                std::memcpy(&value, &bits, sizeof value);
            } while (!std::isfinite(value));
            std::snprintf(buffer, sizeof buffer, "%.*g", Pick(1, 21), value);
            return WithMark(buffer);
        }
        case 2:
            return std::to_string(Pick(-1000, 1000));
        case 3:
            return WithMark(Edges[Pick(0, static_cast<int>(std::size(Edges)) - 1)]);
        case 4: { // bytes of every kind, NUL and high bytes included (never LF)
            std::string text;
            const int length = Pick(0, 12);
            for (int i = 0; i < length; ++i) {
                char c = static_cast<char>(Pick(0, 255));
                // An LF would split the line in two and put every later answer out of step with
                // its line.
                if (c == '\n')
                    c = '\r';
                text += c;
            }
            return text;
        }
        case 5: { // the number's pieces in a jumble
            // Both separators are in the list and neither is turned into the mark, so texts with
            // the wrong one occur as well.
            static constexpr char Pieces[] = " +-.,eE0123456789\t";
            std::string text;
            const int length = Pick(0, 10);
            // sizeof counts the terminating NUL, so the last index that may be picked is two less
            // than it.
            for (int i = 0; i < length; ++i)
                text += Pieces[Pick(0, static_cast<int>(sizeof Pieces) - 2)];
            return text;
        }
        default: { // spaces around a plain value
            // The draws among these arguments happen in whatever order the compiler takes, so the
            // texts may differ between builds. The check still holds, as the expected answer is
            // made from the text that was drawn.
            std::snprintf(buffer, sizeof buffer, "%s%.*g%s", Pick(0, 1) ? "  " : "", Pick(1, 17),
                std::uniform_real_distribution<double>(-500, 500)(Rng), Pick(0, 1) ? " " : "");
            return WithMark(buffer);
        }
        }
    }

    char Mark;
    // Every draw comes from this one engine, so a draw added or removed anywhere changes all the
    // cases after it.
    std::mt19937_64 Rng;
};

struct CrossRow
{
    const char *name;
    char mark;
    // Printed with the row on failure, so that the failing set of cases can be named.
    unsigned seed;
};
void PrintTo(const CrossRow &row, std::ostream *os)
{
    *os << row.name << ": '" << row.mark << "' seed " << row.seed;
}

class BatchAgainstCore : public testing::TestWithParam<CrossRow>
{
protected:
    static void SetUpTestSuite() { catalogue::BuildCatalogue(); }
    // Must come before the first FromCore call of the test, which reads its numbers by this mark.
    void SetUp() override { convert::DecimalMark = GetParam().mark; }
};

// One run of the program answers all 30,765 lines: 30,000 generated and three for each of the 255
// byte values other than LF. The three vectors and the input grow in step, so index i means the
// same line in each.
TEST_P(BatchAgainstCore, SameAnswerForEveryLine)
{
    CaseMaker maker(GetParam().mark, GetParam().seed);
    std::string input;
    std::vector<std::string> lines;
    std::vector<std::string> expected;
    for (int i = 0; i < 30000; ++i) {
        auto [line, answer] = maker.Next();
        // The line is copied into the input before it is moved into the list; the other way round
        // would append an unspecified, most likely empty, string.
        input += line + "\n";
        lines.push_back(std::move(line));
        expected.push_back(std::move(answer));
    }
    // Every byte value in TEXT, alone and inside a number.
    for (int byte = 0; byte < 256; ++byte) {
        if (byte == '\n')
            continue;
        const char c = static_cast<char>(byte);
        // For the byte '.' these are ".", "1.5" and ".7". The braced list lives until the loop
        // ends, so the reference stays valid.
        for (const std::string &text :
            { std::string(1, c), "1" + std::string(1, c) + "5", std::string(1, c) + "7" }) {
            const std::string line = "3\t21\t21\t" + text;
            input += line + "\n";
            lines.push_back(line);
            expected.push_back(FromCore(3, 21, 21, text));
        }
    }

    const auto result = RunConvert(MarkArgs(GetParam().mark), input);
    // Status 0 also confirms that no generated line was refused, which is what CaseMaker's limits
    // on the units are for.
    EXPECT_EQ(result.Status, 0) << result.Err.substr(0, 500);
    const auto got = Lines(result.Out);
    // The loop below indexes both lists by the same i, so a difference in length has to stop the
    // test here.
    ASSERT_EQ(got.size(), expected.size());
    int shown = 0;
    // Stops after five differences, since one fault could otherwise report thousands of lines.
    for (std::size_t i = 0; i < got.size() && shown < 5; ++i) {
        if (got[i] != expected[i]) {
            ++shown;
            ADD_FAILURE() << "line " << i + 1 << ": " << Visible(lines[i])
                          << "\n  program: " << got[i] << "\n  core:    " << expected[i];
        }
    }
}
INSTANTIATE_TEST_SUITE_P(Generated, BatchAgainstCore,
    testing::Values(CrossRow { "point", '.', 20261222 }, CrossRow { "comma", ',', 3101 }),
    [](const auto &p) { return std::string(p.param.name); });

// Output that cannot be written is a failure, not a result.
TEST(BatchOutput, UnwritableOutputFails)
{
    // On Linux this device opens normally and then fails each write as if the disk were full.
    // Where it cannot be opened the test is skipped.
    if (!clitest::CanOpenForWriting("/dev/full"))
        GTEST_SKIP() << "no /dev/full to stand for a full disk";
    clitest::ProgramOptions options;
    options.OutPath = "/dev/full";
    const auto result = RunConvert(MarkArgs('.'), "3\t21\t11\t1\n", options);
    // The input line is a good one, so the status comes from the output alone; it is distinct from
    // the 2 of refused lines.
    EXPECT_EQ(result.Status, 4);
    EXPECT_NE(result.Err.find("cannot write standard output"), std::string::npos) << result.Err;
}

} // namespace
