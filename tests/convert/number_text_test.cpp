/*
 * Checks how numbers are read from text and written in two formats, together with the steps
 * beneath: scaling by powers of ten, expansion into decimal digits and the cut to a given
 * precision. Table rows hold 80-bit patterns, which become Extended values, pass through the
 * conversion functions and are compared bit for bit or character for character. Long random texts
 * and digit cuts are checked against slow references worked out in the tests. The decimal mark is
 * global, so fixtures that change it put the point back for the tests that follow. The remaining
 * tests run conversions under unusual floating-point settings and, outside Windows, load the mark
 * from the locale variables.
 */
#include "convert/digit_writers.h"
#include "convert/expansion.h"
#include "convert/number_text.h"

#include "tests/support/extended_print.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cstdlib>
#include <functional>
#include <locale.h>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

using namespace std::string_view_literals;
using rtl::Extended;
using rtl::ExtendedBits;

// Control characters and bytes above ASCII shown as \xNN, so a failing row
// with a tab or a NUL in it reads plainly.
std::string Printable(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        // Plain char may be signed, and a byte such as 0xE9 would then be negative and print as a
        // sign-extended number; the cast gives 0 to 255 for both the range test and the format.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            out += c;
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            out += escape;
        }
    }
    return out;
}

// The same text for the other separator: '.' and ',' trade places, so a
// thousands separator stays foreign and the decimal one stays the mark.
std::string ForMark(std::string_view text, char mark)
{
    // For the point the text comes back unchanged. For the comma "1,000" becomes "1.000", whose
    // point is then the foreign character, so the row is still rejected for the same reason.
    std::string out(text);
    if (mark == ',') {
        for (char &c : out) {
            if (c == '.')
                c = ',';
            else if (c == ',')
                c = '.';
        }
    }
    return out;
}

// Combined with the parse and format tables, so those rows run once under either mark.
const char Marks[] = { '.', ',' };

// Test names may hold letters, digits and underscores, so the mark is spelt as a word.
std::string MarkName(char mark)
{
    return mark == '.' ? "point" : "comma";
}

// Texts too long to write out.
const std::string ManyLeadingZeros = std::string(6000, '0') + "1";
// 4934 digits: beyond the extended range before the exponent is applied.
const std::string DigitsBeyondRange = "1" + std::string(4933, '0') + "E-4933";
// About 1e200 read whole, then scaled by 10^-5119 and by 10^-5120.
const std::string ScaleMinus5119 = std::string(200, '9') + "." + std::string(120, '0') + "E-4999";
// The scale is the written exponent less the number of fraction digits: -4999 - 121 = -5120. The
// text above has one zero fewer and stops at -5119, the last scale that is still carried out.
const std::string ScaleMinus5120 = std::string(200, '9') + "." + std::string(121, '0') + "E-4999";

// ---------------------------------------------------------------------------
// Parse

struct ParseRow
{
    // Becomes part of the test's name, so it has to be unique in its table and free of spaces and
    // punctuation.
    const char *name;
    // A view carries its own length, which lets the rows with a NUL inside reach the parser whole;
    // a plain character pointer would end at the NUL.
    std::string_view text; // written with '.' as the separator
    std::optional<ExtendedBits> value; // nullopt: not a number
};

// GoogleTest finds this overload through the row's namespace and uses it when it describes a
// parameter.
void PrintTo(const ParseRow &row, std::ostream *os)
{
    *os << row.name << ": \"" << Printable(row.text) << "\" -> ";
    if (row.value)
        rtl::PrintTo(*row.value, os);
    else
        *os << "invalid";
}

// Builds a pattern from its two parts: the sign in the top bit of the first, the exponent plus
// 16383 in the other fifteen, and a significand whose leading one is stored explicitly.
constexpr ExtendedBits Value(std::uint16_t signExponent, std::uint64_t significand)
{
    return { signExponent, significand };
}
constexpr std::optional<ExtendedBits> Invalid = std::nullopt;

// Traced: 0x4002 is an exponent of 3 above the bias 0x3FFF, and 0xC8 in the top byte is 200/128 =
// 1.5625, so the value is 1.5625 * 8 = 12.5.
constexpr ExtendedBits Twelve5 = Value(0x4002, 0xC800000000000000);
constexpr ExtendedBits Five = Value(0x4001, 0xA000000000000000);
constexpr ExtendedBits One = Value(0x3FFF, 0x8000000000000000);
constexpr ExtendedBits Thousand = Value(0x4008, 0xFA00000000000000);
constexpr ExtendedBits PlusZero = Value(0x0000, 0);
// Differs from PlusZero in the sign bit alone. The two compare equal as numbers, so the parse rows
// can tell them apart just because they compare patterns.
constexpr ExtendedBits MinusZero = Value(0x8000, 0);
// The extended value nearest to 1e-5, just below it: the fixed-format
// threshold of the conversion.
constexpr ExtendedBits Threshold = Value(0x3FEE, 0xA7C5AC471B478423);

// The twentieth-digit rows sit at 2^64, where neighbouring values are 2 apart. 2^64 + 1 lies
// midway between significands ending in 0 and 1 and goes down to the even 0; 2^64 + 3 lies midway
// between 1 and 2 and goes up to 2. The rows near the end show that an exponent of 5000 or more
// rejects the text whatever the digits are, even after a zero.
const ParseRow ParseTable[] = {
    { "plain", "12.5", Twelve5 },
    { "spaces_around", "  12.5  ", Twelve5 },
    { "leading_zeros", "00012.5", Twelve5 },
    { "plus_sign", "+5", Five },
    { "separator_last", "5.", Five },
    { "integer", "5", Five },
    { "minus_sign", "-5", Value(0xC001, 0xA000000000000000) },
    { "separator_first", ".5", Value(0x3FFE, 0x8000000000000000) },
    { "separator_alone_is_zero", ".", PlusZero },
    { "separator_with_exponent_is_zero", ".E5", PlusZero },
    { "zero", "0", PlusZero },
    { "minus_separator_is_negative_zero", "-.", MinusZero },
    { "minus_zero", "-0", MinusZero },
    { "exponent", "1E3", Thousand },
    { "exponent_lower_case_with_plus", "1e+03", Thousand },
    { "exponent_leading_zeros_unlimited", "1E0000000003", Thousand },
    { "exponent_without_digits", "1E", One },
    { "exponent_minus_without_digits", "1e-", One },
    { "exponent_plus_without_digits", "1E+", One },
    // The exponent is empty, and trailing spaces are skipped after it.
    { "exponent_without_digits_then_spaces", "1E  ", One },
    { "plus_separator_is_zero", "+.", PlusZero },
    { "beyond_double_range", "1E500", Value(0x467B, 0xF9B2FF649B8695D7) },
    { "underflow_to_zero", "1E-4999", PlusZero },
    { "underflow_to_denormal", "1E-4940", Value(0x0000, 0x0000000663278E62) },
    { "near_largest_finite", "1.18e4932", Value(0x7FFE, 0xFDE7F18A68067524) },
    { "nineteen_digits_exact", "9223372036854775807", Value(0x403D, 0xFFFFFFFFFFFFFFFE) },
    { "nineteen_digits_above_two_to_63", "9999999999999999999", Value(0x403E, 0x8AC7230489E7FFFF) },
    // The twentieth digit meets a full significand: ties go to even.
    { "twentieth_digit_tie_down_to_even", "18446744073709551617",
        Value(0x403F, 0x8000000000000000) },
    { "twentieth_digit_tie_up_to_even", "18446744073709551619", Value(0x403F, 0x8000000000000002) },
    { "fraction_digits_read_as_one_number", "0.1", Value(0x3FFB, 0xCCCCCCCCCCCCCCCD) },
    { "threshold_as_decimals", "0.00001", Threshold },
    { "threshold_as_exponent", "1E-5", Threshold },
    { "leading_zeros_not_counted", ManyLeadingZeros, One },
    { "scale_minus_5119_is_scaled", ScaleMinus5119, Value(0x01B9, 0x8617645DB44028C0) },
    { "scale_minus_5120_gives_zero", ScaleMinus5120, PlusZero },

    { "empty", "", Invalid },
    { "spaces_only", "   ", Invalid },
    { "plus_alone", "+", Invalid },
    { "minus_alone", "-", Invalid },
    { "exponent_without_body", "E5", Invalid },
    { "signed_exponent_without_body", "-E5", Invalid },
    { "two_signs", "+-5", Invalid },
    { "space_after_sign", "- 5", Invalid },
    { "space_before_exponent", "1 E5", Invalid },
    { "space_after_exponent_mark", "1e 5", Invalid },
    { "exponent_two_signs", "1e+-5", Invalid },
    { "thousands_separator", "1,000", Invalid },
    { "other_separator", "1,5", Invalid },
    { "second_separator", "1.2.3", Invalid },
    { "fraction_in_exponent", "1e5.5", Invalid },
    { "hexadecimal", "0x10", Invalid },
    { "trailing_letter", "12a", Invalid },
    { "leading_tab", "\t5", Invalid },
    { "trailing_tab", "5\t", Invalid },
    { "infinity_word", "INF", Invalid },
    // A NUL is a character like any other, not the end of the text.
    { "nul_before_junk", "5\0junk"sv, Invalid },
    { "trailing_nul", "5\0"sv, Invalid },
    { "value_overflow", "1E4999", Invalid },
    { "value_overflow_near_top", "1.2e4932", Invalid },
    { "digits_overflow_before_exponent", DigitsBeyondRange, Invalid },
    { "four_digit_exponent_left_unread", "1E5000", Invalid },
    { "long_exponent_left_unread", "1E12345", Invalid },
    { "negative_exponent_left_unread", "1E-12345", Invalid },
    { "exponent_5000_left_unread_though_value_would_be_zero", "1E-5000", Invalid },
    { "exponent_left_unread_after_zero", "0E5000", Invalid },
};

// The first part of the parameter is the row, the second the decimal mark it is tried with.
class ParseRows : public testing::TestWithParam<std::tuple<ParseRow, char>>
{
protected:
    // The parser takes the mark from this global and not from an argument, so it has to be set
    // before the test body runs.
    void SetUp() override { convert::DecimalMark = std::get<1>(GetParam()); }
    void TearDown() override { convert::DecimalMark = '.'; }
};

// A row either gives an exact bit pattern or makes the parser throw; no row accepts a part of its
// text.
TEST_P(ParseRows, ReadsTheValueOrRejectsTheWholeText)
{
    const auto &[row, mark] = GetParam();
    const std::string text = ForMark(row.text, mark);
    if (row.value) {
        // Comparing bits shows an error in the last place and a wrong sign on zero, both of which
        // a numeric comparison could hide.
        EXPECT_EQ(convert::TextToValue(text).Bits(), *row.value);
        return;
    }
    // The exception is caught by hand, since its message is checked as well as its type. Reaching
    // the line after the call means the text was accepted, and the value that came out is
    // reported.
    try {
        const Extended value = convert::TextToValue(text);
        ADD_FAILURE() << "accepted as " << testing::PrintToString(value.Bits());
    } catch (const rtl::EConvertError &error) {
        // The message quotes the text as it was passed in, with its spaces, any NUL and the mark
        // in use, so the expectation is built from the converted text and not from row.text.
        EXPECT_EQ(error.message(), "'" + text + "' is not a valid floating point value");
    }
}

INSTANTIATE_TEST_SUITE_P(NumberText, ParseRows,
    testing::Combine(testing::ValuesIn(ParseTable), testing::ValuesIn(Marks)), [](const auto &p) {
        // Gives names such as "plain_point" and "plain_comma". Without the mark at the end both
        // runs of a row would claim the same name.
        return std::string(std::get<0>(p.param).name) + "_" + MarkName(std::get<1>(p.param));
    });

// A text of more digits than an integer holds takes each digit in turn, as
// ten times the number so far plus the digit, each step rounded: the
// reading may shorten the way only where it cannot change the value. The
// reference here makes every step, from the first digit on.
TEST(LongTexts, TakeEveryDigitInTurn)
{
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937_64 random(20270104);
    for (int i = 0; i < 20000; ++i) {
        // Lengths run from 19 to 60 digits; shorter texts would fit one integer and never reach
        // the digit-by-digit reading.
        const std::size_t count = 19 + random() % 42;
        std::string digits;
        for (std::size_t k = 0; k < count; ++k)
            digits.push_back(static_cast<char>('0' + random() % 10));
        // Runs from 0 to count with both ends included, so the separator may come last, as in
        // "123.", or first, as in ".123".
        const std::size_t fraction = random() % (count + 1);
        // The point is written out, so this test relies on the global mark being '.', which the
        // fixtures above restore.
        const std::string text
            = digits.substr(0, count - fraction) + "." + digits.substr(count - fraction);
        // Declared outside the block because it is compared after the scope has closed. The loop
        // relies on a new Extended being zero.
        Extended expected;
        {
            // Covers the reference arithmetic alone; TextToValue is called after the block has
            // ended and so gets no help from this scope.
            rtl::fpu::Scope scope;
            for (const char digit : digits)
                expected = expected * Extended::FromInt(10) + Extended::FromInt(digit - '0');
            // The separator is ignored while the digits are gathered and made good once at the
            // end: "12.345" is read as 12345 and then scaled by 10^-3. Scaling digit by digit
            // would round differently.
            expected = convert::detail::ScaleByPowerOfTen(expected, -static_cast<int>(fraction));
        }
        ASSERT_EQ(convert::TextToValue(text).Bits(), expected.Bits()) << text;
    }
}

// ---------------------------------------------------------------------------
// Formats

struct FormatRow
{
    const char *name;
    ExtendedBits value;
    // Up to 15 significant digits without trailing zeros. Plain notation ends where the rounded
    // number needs a sixteenth integer digit: 999999999999999.4 stays plain, and 999999999999999.5
    // rounds to 1E15.
    const char *general; // written with '.' as the separator
    // Ten decimals and at most ten significant digits. A number that needs more than ten integer
    // digits once rounded takes the scientific form instead, as 100000000000000 does with "1E14".
    const char *fixed;
};

void PrintTo(const FormatRow &row, std::ostream *os)
{
    *os << row.name << ": ";
    rtl::PrintTo(row.value, os);
    *os << " -> \"" << row.general << "\", \"" << row.fixed << "\"";
}

// Each value is the extended value nearest to the number in its name.
const FormatRow FormatTable[] = {
    { "zero", PlusZero, "0", "0.0000000000" },
    { "negative_zero", MinusZero, "0", "0.0000000000" },
    { "one", One, "1", "1.0000000000" },
    { "half", Value(0x3FFE, 0x8000000000000000), "0.5", "0.5000000000" },
    { "tenth", Value(0x3FFB, 0xCCCCCCCCCCCCCCCD), "0.1", "0.1000000000" },
    { "two_thirds", Value(0x3FFE, 0xAAAAAAAAAAAAAAAB), "0.666666666666667", "0.6666666667" },
    { "three_decimals", Value(0x4005, 0xF6E978D4FDF3B646), "123.456", "123.4560000000" },
    { "ten_to_14", Value(0x402D, 0xB5E620F480000000), "100000000000000", "1E14" },
    { "fifteen_nines", Value(0x4030, 0xE35FA9319FFFC000), "999999999999999", "1E15" },
    { "fifteen_nines_point_4", Value(0x4030, 0xE35FA9319FFFD99A), "999999999999999", "1E15" },
    { "fifteen_nines_point_5_rounds_to_scientific", Value(0x4030, 0xE35FA9319FFFE000), "1E15",
        "1E15" },
    { "ten_to_15", Value(0x4030, 0xE35FA931A0000000), "1E15", "1E15" },
    { "sixteen_digits", Value(0x4031, 0x8C5AA79157580000), "1.23456789012346E15", "1.23456789E15" },
    { "decimal_tie_away_from_zero", Value(0x4031, 0x8C5AA7915756A000), "1.23456789012345E15",
        "1.23456789E15" },
    { "ten_to_16", Value(0x4034, 0x8E1BC9BF04000000), "1E16", "1E16" },
    { "ten_to_21", Value(0x4044, 0xD8D726B7177A8000), "1E21", "1E21" },
    { "one_point_5_e300", Value(0x43E4, 0x8F596B3002C1A5E2), "1.5E300", "1.5E300" },
    { "ten_to_500", Value(0x467B, 0xF9B2FF649B8695D7), "1E500", "1E500" },
    { "ten_to_minus_4", Value(0x3FF1, 0xD1B71758E219652C), "0.0001", "0.0001000000" },
    { "below_ten_to_minus_4_rounding_up_to_it", Value(0x3FF1, 0xD1B71758E21947A8), "0.0001",
        "0.0001000000" },
    { "below_ten_to_minus_4_staying_below", Value(0x3FF1, 0xD1B71758E21941C1),
        "9.99999999999999E-5", "0.0001000000" },
    { "five_significant_below_one", Value(0x3FF2, 0x81725B672EE3425A), "0.00012345",
        "0.0001234500" },
    { "many_digits_below_one", Value(0x3FF2, 0x81742DF0C05BA1FA), "0.000123456789012346",
        "0.0001234568" },
    { "five_e_minus_5", Value(0x3FF0, 0xD1B71758E219652C), "5E-5", "0.0000500000" },
    { "threshold", Threshold, "1E-5", "0.0000100000" },
    { "ten_to_minus_6", Value(0x3FEB, 0x8637BD05AF6C69B6), "1E-6", "0.0000010000" },
    { "small_many_digits", Value(0x3FEB, 0xA5B36D3605951CA0), "1.2345678E-6", "0.0000012346" },
    { "one_point_5_e_minus_7", Value(0x3FE8, 0xA10FAFA06C1BB20D), "1.5E-7", "0.0000001500" },
    { "five_e_minus_11_rounds_up_at_tenth_decimal", Value(0x3FDC, 0xDBE6FECEBDEDD5BF), "5E-11",
        "0.0000000001" },
    { "below_five_e_minus_11_rounds_to_nothing", Value(0x3FDC, 0xD781186E72735178), "4.9E-11",
        "0.0000000000" },
    { "minus_three", Value(0xC000, 0xC000000000000000), "-3", "-3.0000000000" },
    { "minus_half", Value(0xBFFE, 0x8000000000000000), "-0.5", "-0.5000000000" },
    { "lowest_celsius", Value(0xC007, 0x88E0000000000000), "-273.75", "-273.7500000000" },
    { "negative_four_decimals", Value(0xC009, 0x9A522B6AE7D566CF), "-1234.5678",
        "-1234.5678000000" },
    { "negative_pi_15_digits", Value(0xC000, 0xC90FDAA2216887DE), "-3.14159265358979",
        "-3.1415926540" },
    { "minus_ten_to_9", Value(0xC01C, 0xEE6B280000000000), "-1000000000",
        "-1000000000.0000000000" },
    { "negative_tie_away_from_zero", Value(0xC01D, 0x932C05A500000000), "-1234567890.5",
        "-1234567891.0000000000" },
    { "ten_nines_point_4_stays_fixed", Value(0xC020, 0x9502F8FFD999999A), "-9999999999.4",
        "-9999999999.0000000000" },
    { "ten_nines_point_5_falls_back_to_general", Value(0xC020, 0x9502F8FFE0000000), "-9999999999.5",
        "-1E10" },
    { "eleven_integer_digits", Value(0xC020, 0xB7F7070D40000000), "-12345678901",
        "-1.23456789E10" },
    { "minus_ten_to_15", Value(0xC030, 0xE35FA931A0000000), "-1E15", "-1E15" },
    { "minus_ten_to_21", Value(0xC044, 0xD8D726B7177A8000), "-1E21", "-1E21" },
    { "negative_nothing_at_tenth_decimal_keeps_sign", Value(0xBFDC, 0xAFEBFF0BCB24AAFF), "-4E-11",
        "-0.0000000000" },
    { "negative_rounds_up_at_tenth_decimal", Value(0xBFDC, 0xDBE6FECEBDEDD5BF), "-5E-11",
        "-0.0000000001" },
    { "negative_below_eleventh_decimal_loses_sign", Value(0xBFD7, 0x8CBCCC096F5088CC), "-1E-12",
        "0.0000000000" },
    // Below 2^-680 the first estimate of the decimal exponent is one too high.
    { "two_to_minus_681", Value(0x3D56, 0x8000000000000000), "9.96719495109757E-206",
        "0.0000000000" },
    { "smallest_normal_negative", Value(0x8001, 0xFFFFFFFFFFFFFFFF), "-6.72420628622419E-4932",
        "0.0000000000" },
};

// Pairs a row with a mark, as the parse fixture does, since the writers read the same global.
class FormatRows : public testing::TestWithParam<std::tuple<FormatRow, char>>
{
protected:
    void SetUp() override { convert::DecimalMark = std::get<1>(GetParam()); }
    void TearDown() override { convert::DecimalMark = '.'; }
};

// Takes the pattern over as it stands, without arithmetic, so denormals, signalling NaNs and
// invalid patterns can be built as well.
Extended Make(ExtendedBits b)
{
    return Extended::FromBits(b.SignExponent, b.Significand);
}

// Both texts come from one value but are cut separately. For -9999999999.5 the general text keeps
// all eleven digits, while the cut to ten carries into an eleventh integer digit and the fixed
// text becomes "-1E10"; -9999999999.4 does not carry and stays fixed.
TEST_P(FormatRows, WriteGeneralAndFixed)
{
    const auto &[row, mark] = GetParam();
    const Extended value = Make(row.value);
    EXPECT_EQ(convert::ValueToGeneralText(value), ForMark(row.general, mark));
    EXPECT_EQ(convert::ValueToFixedText(value), ForMark(row.fixed, mark));
}

// The neighbours one unit in the last place away, towards and away from
// zero; below the smallest magnitude the step goes through zero to the other
// sign.
std::tuple<ExtendedBits, ExtendedBits> Neighbours(ExtendedBits b)
{
    ExtendedBits away = b;
    // A significand of all ones wraps to zero here. The next magnitude then has just the leading
    // bit set and an exponent one higher; the sign sits above the exponent and is not disturbed.
    if (++away.Significand == 0) {
        away.Significand = 0x8000000000000000;
        ++away.SignExponent;
    }
    ExtendedBits toward = b;
    // Drops the sign bit, so that values of either sign are treated alike.
    const int field = b.SignExponent & 0x7FFF;
    if (b.Significand == 0) {
        // From zero the step crosses to the smallest denormal of the opposite sign: +0 gives sign
        // bit set and significand 1.
        toward = { static_cast<std::uint16_t>(b.SignExponent ^ 0x8000), 1 };
    } else if (b.Significand == 0x8000000000000000 && field > 1) {
        // Below a power of two the next value has the exponent one lower and a significand of all
        // ones. Subtracting one alone would clear the explicit leading bit and leave an invalid
        // pattern.
        toward.Significand = 0xFFFFFFFFFFFFFFFF;
        --toward.SignExponent;
    } else {
        --toward.Significand;
    }
    return { toward, away };
}

// The text must depend on the number rounded to 18 digits and not on its last bit. At
// 999999999999999.5 one step is 2^-14, about 0.00006, while the eighteenth digit stands for 0.001,
// so the step is rounded away before the cut to 15 digits and both neighbours still give "1E15".
TEST_P(FormatRows, OneUlpMovesKeepTheTexts)
{
    const auto &[row, mark] = GetParam();
    const auto [toward, away] = Neighbours(row.value);
    for (const ExtendedBits moved : { toward, away }) {
        SCOPED_TRACE(testing::PrintToString(moved));
        EXPECT_EQ(convert::ValueToGeneralText(Make(moved)), ForMark(row.general, mark));
        EXPECT_EQ(convert::ValueToFixedText(Make(moved)), ForMark(row.fixed, mark));
    }
}

INSTANTIATE_TEST_SUITE_P(NumberText, FormatRows,
    testing::Combine(testing::ValuesIn(FormatTable), testing::ValuesIn(Marks)), [](const auto &p) {
        return std::string(std::get<0>(p.param).name) + "_" + MarkName(std::get<1>(p.param));
    });

// The ends of the range and every class of 80-bit pattern, the ones the
// arithmetic never produces included: written without fault, infinities and
// NaNs without a sign, anything with a zero exponent field as zero.
const FormatRow PatternTable[] = {
    { "largest_finite", Value(0x7FFE, 0xFFFFFFFFFFFFFFFF), "1.18973149535723E4932",
        "1.189731495E4932" },
    { "smallest_denormal", Value(0x0000, 1), "0", "0.0000000000" },
    { "largest_denormal_negative", Value(0x8000, 0x7FFFFFFFFFFFFFFF), "0", "0.0000000000" },
    { "pseudo_denormal", Value(0x0000, 0x8000000000000000), "0", "0.0000000000" },
    { "infinity", Value(0x7FFF, 0x8000000000000000), "INF", "INF" },
    { "minus_infinity", Value(0xFFFF, 0x8000000000000000), "INF", "INF" },
    { "quiet_nan", Value(0x7FFF, 0xC000000000000000), "NAN", "NAN" },
    { "negative_quiet_nan", Value(0xFFFF, 0xC000000000000000), "NAN", "NAN" },
    { "signalling_nan", Value(0x7FFF, 0x8000000000000001), "NAN", "NAN" },
    { "pseudo_infinity", Value(0x7FFF, 0), "NAN", "NAN" },
    { "pseudo_nan", Value(0xFFFF, 0x4000000000000000), "NAN", "NAN" },
    // Unnormals are invalid operands to the arithmetic: written as the NaN
    // they would turn into.
    { "unnormal", Value(0x4000, 0x4000000000000000), "NAN", "NAN" },
    { "pseudo_zero", Value(0x1234, 0), "NAN", "NAN" },
    { "negative_unnormal", Value(0xFFFE, 0x7FFFFFFFFFFFFFFF), "NAN", "NAN" },
};

// Runs under the point alone, so its expected texts are used as written, without ForMark.
class PatternRows : public testing::TestWithParam<FormatRow>
{
protected:
    void SetUp() override { convert::DecimalMark = '.'; }
};

// With the largest exponent field, just the significand 0x8000000000000000 is an infinity; others
// give "NAN", even with the leading bit clear. Below that field a clear leading bit also gives
// "NAN", unless the field is zero, where the text is that of zero.
TEST_P(PatternRows, WrittenWithoutFault)
{
    const FormatRow &row = GetParam();
    EXPECT_EQ(convert::ValueToGeneralText(Make(row.value)), row.general);
    EXPECT_EQ(convert::ValueToFixedText(Make(row.value)), row.fixed);
}

INSTANTIATE_TEST_SUITE_P(NumberText, PatternRows, testing::ValuesIn(PatternTable),
    [](const auto &p) { return std::string(p.param.name); });

// No value, at any exponent, gives a text longer than the output box takes.
TEST(NumberTextLengths, NoTextLongerThan23Characters)
{
    convert::DecimalMark = '.';
    // A power of two, the largest significand, one with mixed bits and the one just above a power
    // of two. With the top exponent field the first is an infinity and the others are NaNs, so
    // those texts are measured too.
    const std::uint64_t significands[]
        = { 0x8000000000000000, 0xFFFFFFFFFFFFFFFF, 0xC90FDAA22168C235, 0x8000000000000001 };
    // Goes through all 32768 exponent fields; with four significands and two signs that makes
    // 262144 values, each written both ways.
    for (unsigned field = 0; field <= 0x7FFF; ++field) {
        for (const std::uint64_t significand : significands) {
            for (const unsigned sign : { 0u, 0x8000u }) {
                const Extended value
                    = Extended::FromBits(static_cast<std::uint16_t>(sign | field), significand);
                const std::string general = convert::ValueToGeneralText(value);
                const std::string fixed = convert::ValueToFixedText(value);
                // The limit is reached: "-6.72420628622419E-4932" is a sign, one digit, the mark,
                // fourteen digits and "E-4932", 23 characters in all. A fixed text such as
                // "-1000000000.0000000000" takes 22.
                if (general.size() > 23 || fixed.size() > 23)
                    FAIL() << testing::PrintToString(value.Bits()) << ": \"" << general << "\", \""
                           << fixed << "\"";
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Decimal expansion

struct ExpansionRow
{
    const char *name;
    ExtendedBits value;
    // precision caps the significant digits and decimals the digits after the point; a decimals of
    // -1 sets no such cap.
    int precision, decimals;
    // Counts from a point placed before the first digit: the value is 0.digits times 10^exponent.
    // So 2/3 has exponent 0 and 1.18E4932 has 4933.
    int exponent;
    bool negative;
    // Digits without trailing zeros. It is empty for zero and also for infinities and NaNs, which
    // are told apart by the exponents 32767 and -32768.
    const char *digits;
};

void PrintTo(const ExpansionRow &row, std::ostream *os)
{
    *os << row.name << ": ";
    rtl::PrintTo(row.value, os);
    *os << " P=" << row.precision << " D=" << row.decimals << " -> E=" << row.exponent
        << (row.negative ? " negative \"" : " \"") << row.digits << "\"";
}

// With a decimals cap the cut falls at the smaller of precision and exponent + decimals. 4E-11 is
// 0.4 * 10^-10, so its cut is -10 + 10 = 0: no digit is left, but sign and exponent stay. 5E-11
// has the same cut and rounds up to the digit 1 with exponent -9. 1E-12 has its cut at -1 and
// becomes plain zero without a sign.
const ExpansionRow ExpansionTable[] = {
    { "infinity_keeps_its_sign", Value(0xFFFF, 0x8000000000000000), 15, -1, 32767, true, "" },
    { "nan_has_no_sign", Value(0xFFFF, 0xC000000000000000), 15, -1, -32768, false, "" },
    { "zero_is_not_negative", MinusZero, 15, -1, 0, false, "" },
    { "nothing_left_at_cut_zero_keeps_sign", Value(0xBFDC, 0xAFEBFF0BCB24AAFF), 10, 10, -10, true,
        "" },
    { "cut_below_zero_is_the_zero_expansion", Value(0xBFD7, 0x8CBCCC096F5088CC), 10, 10, 0, false,
        "" },
    { "carry_at_cut_zero_gives_one", Value(0x3FDC, 0xDBE6FECEBDEDD5BF), 10, 10, -9, false, "1" },
    { "carry_past_first_digit", Value(0xC020, 0x9502F8FFE0000000), 10, 10, 11, true, "1" },
    { "estimate_one_too_high_corrected", Value(0x3D56, 0x8000000000000000), 15, -1, -205, false,
        "996719495109757" },
    { "all_eighteen_digits", Value(0x3FFE, 0xAAAAAAAAAAAAAAAB), 18, -1, 0, false,
        "666666666666666667" },
    { "precision_beyond_eighteen_keeps_eighteen", Value(0x3FFE, 0xAAAAAAAAAAAAAAAB), 40, -1, 0,
        false, "666666666666666667" },
    { "largest_finite_decimal_exponent", Value(0x7FFE, 0xFFFFFFFFFFFFFFFF), 15, -1, 4933, false,
        "118973149535723" },
};

class ExpansionRows : public testing::TestWithParam<ExpansionRow>
{ };

// Exponent, sign and digits are checked separately because the texts can hide them: an infinity is
// written without its sign, though the expansion keeps it.
TEST_P(ExpansionRows, GivesExponentSignAndDigits)
{
    const ExpansionRow &row = GetParam();
    const convert::DecimalExpansion got
        = convert::detail::ExpandDecimal(Make(row.value), row.precision, row.decimals);
    EXPECT_EQ(got.DecimalExponent, row.exponent);
    EXPECT_EQ(got.IsNegative, row.negative);
    EXPECT_EQ(got.Digits(), row.digits);
}

INSTANTIATE_TEST_SUITE_P(NumberText, ExpansionRows, testing::ValuesIn(ExpansionTable),
    [](const auto &p) { return std::string(p.param.name); });

// The two cuts the formats make on every line, 15 digits and 10, take
// their digits straight from S, group by group; any other cut takes them
// from the rounded number. Both must spell the digits of
// round-half-up(S / 10^(18 - P)), with the carry through a run of nines
// making a new first digit.
TEST(CutDigits, FormatsCutsSpellTheRoundedDigits)
{
    std::mt19937_64 random(20270104);
    // The hand-picked numbers are the ends of the 18-digit range and values on either side of a
    // half. At 15 digits the dropped part is out of 1000, so ...499 stays and ...500 goes up,
    // which turns fifteen nines into a new first digit. At 10 digits the half is 50000000, tried
    // with 49999999 beside it.
    std::vector<std::int64_t> wholes
        = { convert::detail::Ten17, convert::detail::Ten18 - 1, 999999999999999499,
              999999999999999500, 100000000000000500, 123456789012345500, 123456789050000000,
              100000000000000000 + 49999999, 100000000000000000 + 50000000, 999999999950000000 };
    for (int i = 0; i < 200000; ++i) {
        // Draws from 10^17 up to just below 10^18, so the number has exactly 18 digits, as the cut
        // expects of Whole.
        const auto s = static_cast<std::int64_t>(convert::detail::IntegerPowers[17]
            + random() % (9 * convert::detail::IntegerPowers[17]));
        // Digits past the cut that are zeros, so that the kept ones end in
        // zeros as well, in every length.
        wholes.push_back(s / static_cast<std::int64_t>(convert::detail::IntegerPowers[i % 18])
            * static_cast<std::int64_t>(convert::detail::IntegerPowers[i % 18]));
    }
    // 15 and 10 take the direct paths, and 12 stands for the cuts that go through the rounded
    // number.
    for (const int precision : { 15, 10, 12 }) {
        for (const std::int64_t whole : wholes) {
            convert::detail::ScaledValue scaled;
            scaled.What = convert::detail::ScaledValue::Finite;
            // Any finite exponent would do as long as the decimals cap stays out of play: 3 + 10
            // is 13, more than the ten digits kept, so precision alone decides the cut.
            scaled.Exponent = 3;
            scaled.Whole = whole;
            convert::DecimalExpansion got;
            convert::detail::CutDigits(scaled, precision, precision == 10 ? 10 : -1, got);
            const std::uint64_t unit = convert::detail::IntegerPowers[18 - precision];
            // Adding half a unit before the division rounds halves up. The sum stays near 10^18,
            // far below the limit of the type.
            const std::uint64_t rounded = (static_cast<std::uint64_t>(whole) + unit / 2) / unit;
            std::string digits = std::to_string(rounded);
            // A carry makes the rounded number one digit longer, which raises the exponent by one:
            // ten nines and a half give 10000000000, eleven digits, and 3 + 11 - 10 = 4. It must
            // be worked out before the zeros are removed, which shortens the string.
            const int exponent = 3 + static_cast<int>(digits.size()) - precision;
            // The first digit is never zero, so the search finds something and at least one digit
            // remains.
            digits.erase(digits.find_last_not_of('0') + 1);
            ASSERT_EQ(got.Digits(), digits) << whole << " P=" << precision;
            ASSERT_EQ(got.DecimalExponent, exponent) << whole << " P=" << precision;
            std::uint64_t values[2] = {};
            // Packs the digits as values 0 to 9, eight to a word, the first in the lowest byte:
            // "123" gives 0x030201. Bytes past the last digit stay zero, so the comparison below
            // also demands that CutDigits leaves nothing behind there.
            for (std::size_t k = 0; k < digits.size() && k < 16; ++k)
                values[k / 8] |= static_cast<std::uint64_t>(digits[k] - '0') << (8 * (k % 8));
            ASSERT_EQ(got.DigitValues[0], values[0]) << whole << " P=" << precision;
            ASSERT_EQ(got.DigitValues[1], values[1]) << whole << " P=" << precision;
        }
    }
}

// The scientific text of expansions the formats never make: all eighteen
// digits, none at all, and exponents beyond the extended range, as a
// caller of ExponentText may hand them in.
TEST(ExponentText, WritesEveryDigitAndEveryExponent)
{
    const auto text = [](const convert::DecimalExpansion &x) {
        // ExponentText returns the length it wrote, and the string is built from that length, so
        // no terminating NUL is needed. The mark is passed as an argument here and the global
        // plays no part.
        char out[convert::detail::TextRoom];
        return std::string(out, convert::detail::ExponentText(x, ',', out));
    };
    // The written exponent is one less than DecimalExponent, because the text puts the mark after
    // the first digit and the expansion puts it before: 0.666 * 10^0 is written as 6,66E-1.
    const convert::DecimalExpansion eighteen
        = convert::detail::ExpandDecimal(Make(Value(0x3FFE, 0xAAAAAAAAAAAAAAAB)), 18, -1);
    EXPECT_EQ(text(eighteen), "6,66666666666666667E-1");
    // Without digits a single 0 is written in their place, and the exponent 1 becomes E0 by the
    // same subtraction.
    convert::DecimalExpansion none;
    none.DecimalExponent = 1;
    EXPECT_EQ(text(none), "0E0");
    // Expands 7 to get a valid one-digit expansion and then overwrites sign and exponent, since no
    // Extended value could produce these exponents.
    convert::DecimalExpansion far
        = convert::detail::ExpandDecimal(Make(Value(0x4001, 0xE000000000000000)), 15, -1);
    far.IsNegative = true;
    far.DecimalExponent = 32000;
    EXPECT_EQ(text(far), "-7E31999");
    far.DecimalExponent = -4950;
    EXPECT_EQ(text(far), "-7E-4951");
    // Subtracting one takes -9999 to -10000, so the text needs a fifth exponent digit that the
    // number itself does not show.
    far.DecimalExponent = -9999;
    EXPECT_EQ(text(far), "-7E-10000");
}

// ---------------------------------------------------------------------------
// Scaling

struct ScaleRow
{
    const char *name;
    ExtendedBits x;
    // The power of ten; negative values divide. The rows include INT_MIN, which has no positive
    // counterpart in an int, so the scaling cannot simply negate n.
    int n;
    ExtendedBits result;
};

void PrintTo(const ScaleRow &row, std::ostream *os)
{
    *os << row.name << ": ";
    rtl::PrintTo(row.x, os);
    *os << " * 10^" << row.n << " -> ";
    rtl::PrintTo(row.result, os);
}

constexpr ExtendedBits Three = Value(0x4000, 0xC000000000000000);
constexpr ExtendedBits Seven = Value(0x4001, 0xE000000000000000);
// The largest finite value shows that -5120 gives zero by rule and not by underflow: about
// 1.19E4932 scaled by that much would still be near 1.19E-188, well inside the range.
constexpr ExtendedBits Largest = Value(0x7FFE, 0xFFFFFFFFFFFFFFFF);

// The expected results follow the rounding of each factor in turn, small
// factor first, and division for negative scales: a different order, or a
// multiplication by reciprocals, changes the last bit of these rows.
const ScaleRow ScaleTable[] = {
    { "zero_scale_is_identity", Seven, 0, Seven },
    { "small_factor_only", Three, 3, Value(0x400A, 0xBB80000000000000) },
    { "divides_rather_than_multiplies_by_reciprocal", Seven, -3,
        Value(0x3FF7, 0xE5604189374BC6A8) },
    { "small_then_medium_down", Seven, -37, Value(0x3F86, 0xEE3299A393A1CD8E) },
    { "small_then_medium", Seven, 300, Value(0x43E6, 0xA73DA7B803374187) },
    { "small_medium_large_up", Three, 545, Value(0x4713, 0x8336B30C2EFAA407) },
    { "small_medium_large_down", Three, -545, Value(0x38EE, 0x8C79219D5D7FBF70) },
    { "minus_5119_still_scales", Largest, -5119, Value(0x3D92, 0x84857EE0A887A791) },
    { "minus_5120_gives_zero", Largest, -5120, PlusZero },
    { "most_negative_scale_gives_zero", Largest, INT_MIN, PlusZero },
    // Beyond the tables upward: the largest factor again, never a row past
    // the end.
    { "upward_beyond_tables", Value(0x0000, 1), 5120, Value(0x4232, 0x9A8A7EF0FED3AB23) },
    { "zero_stays_zero_at_largest_scale", PlusZero, INT_MAX, PlusZero },
    { "largest_scale_overflows_to_infinity", One, INT_MAX, Value(0x7FFF, 0x8000000000000000) },
};

class ScaleRows : public testing::TestWithParam<ScaleRow>
{ };

TEST_P(ScaleRows, RoundsEachFactorInTurn)
{
    const ScaleRow &row = GetParam();
    rtl::fpu::Scope scope; // the overflow row raises its flag here, not in the caller
    // The patterns are compared because a changed order of factors shows up just in the last bit.
    // The same function finishes a parsed number, so a difference here would also change what
    // TextToValue returns.
    EXPECT_EQ(convert::detail::ScaleByPowerOfTen(Make(row.x), row.n).Bits(), row.result);
}

INSTANTIATE_TEST_SUITE_P(NumberText, ScaleRows, testing::ValuesIn(ScaleTable),
    [](const auto &p) { return std::string(p.param.name); });

// ---------------------------------------------------------------------------
// The caller's floating-point setting

struct CallerState
{
    const char *name;
    // Laid out as the x87 control word, where a set mask bit keeps a trap off. The low bits 0x32
    // of the second row leave the masks for invalid, division by zero and overflow clear.
    std::uint16_t control;
    // Exception flags already raised when the operation starts; the same set must be there when it
    // ends.
    unsigned flags;
};

void PrintTo(const CallerState &state, std::ostream *os)
{
    char text[64];
    std::snprintf(text, sizeof text, "%s: control 0x%04X, flags 0x%02X", state.name, state.control,
        state.flags);
    *os << text;
}

const CallerState CallerStateTable[] = {
    { "standard_clean", rtl::fpu::StandardControl, 0 },
    // Traps on for invalid, division by zero and overflow, with clear flags:
    // a fault inside must neither trap nor be left pending.
    { "traps_enabled", 0x1332, 0 },
    // Round toward zero at double precision with flags already raised: the
    // results must not follow this setting, and the flags must survive.
    { "truncating_double_precision_with_flags", 0x0E7F,
        rtl::fpu::Overflow | rtl::fpu::Inexact | rtl::fpu::Underflow },
};

// Plays the part of a caller with its own control word and flags, and keeps the readings taken
// around one operation for the test to compare.
class CallerStates : public testing::TestWithParam<CallerState>
{
protected:
    void SetUp() override
    {
        convert::DecimalMark = '.';
        // Kept so that the test program gets its own setting back; a control word with traps on
        // would otherwise stay in force for the tests that follow.
        SavedControl = rtl::fpu::ReadControl();
    }
    void TearDown() override
    {
        // Flags go first: a flag still raised when a control word unmasks its trap would be
        // pending and fault at a later floating-point instruction.
        rtl::fpu::ClearFlags();
        rtl::fpu::WriteControl(SavedControl);
    }
    // Runs the operation under the caller's state and reads the state back
    // before any check can touch the unit.
    template <typename Operation> auto Under(const CallerState &state, Operation operation)
    {
        // Starts from clear flags for the same reason, since the state's control word may turn
        // traps on.
        rtl::fpu::ClearFlags();
        rtl::fpu::WriteControl(state.control);
        // The flags are raised after the control word is in place. The row that has flags masks
        // all its traps, so raising them does not fault.
        if (state.flags != 0)
            rtl::fpu::WriteFlags(state.flags);
        ControlBefore = rtl::fpu::ReadControl(); // reserved bits read back set
        // The operation must not throw, or the readings below would be skipped; the parse cases
        // turn a rejected text into the word "invalid" before returning.
        auto result = operation();
        // Both readings come before the clean-up, which would wipe the flags and replace the
        // control word they are meant to record.
        ControlAfter = rtl::fpu::ReadControl();
        FlagsAfter = rtl::fpu::ReadFlags();
        rtl::fpu::ClearFlags();
        rtl::fpu::WriteControl(SavedControl);
        return result;
    }
    std::uint16_t SavedControl = 0;
    std::uint16_t ControlBefore = 0;
    std::uint16_t ControlAfter = 0;
    unsigned FlagsAfter = 0;
};

TEST_P(CallerStates, ParseAndFormatsGiveTheSameResultsAndLeaveTheStateAlone)
{
    const CallerState &state = GetParam();
    // Brings parsing and formatting to one shape, a call that returns text, so a single loop can
    // run them all under the same state.
    struct Case
    {
        const char *what;
        std::function<std::string()> run;
        const char *expected;
    };
    // Returns a second function that does the parsing when called, so nothing is converted while
    // the table is being built. It captures just the pointer, which is enough for the string
    // literals used here.
    const auto parse = [](const char *text) {
        return [text]() -> std::string {
            try {
                return testing::PrintToString(convert::TextToValue(text).Bits());
            } catch (const rtl::EConvertError &) {
                return "invalid";
            }
        };
    };
    // The expected texts are the same for all states. Rounding toward zero would end 0.1 in
    // ...CCCC instead of ...CCCD, and would make 2.5e-4950, which is about 6.86 times the smallest
    // denormal, 6 instead of 7.
    const Case cases[] = {
        { "parse 0.1", parse("0.1"), "0x3FFB:CCCCCCCCCCCCCCCD" },
        { "parse 2.5e-4950 (underflow)", parse("2.5e-4950"), "0x0000:0000000000000007" },
        { "parse 1E4999 (overflow)", parse("1E4999"), "invalid" },
        { "parse abc", parse("abc"), "invalid" },
        { "general 2/3",
            [] { return convert::ValueToGeneralText(Make(Value(0x3FFE, 0xAAAAAAAAAAAAAAAB))); },
            "0.666666666666667" },
        { "fixed largest",
            [] { return convert::ValueToFixedText(Make(Value(0x7FFE, 0xFFFFFFFFFFFFFFFF))); },
            "1.189731495E4932" },
        { "general signalling NaN",
            [] { return convert::ValueToGeneralText(Make(Value(0x7FFF, 0x8000000000000001))); },
            "NAN" },
        { "fixed unnormal",
            [] { return convert::ValueToFixedText(Make(Value(0x4000, 0x4000000000000000))); },
            "NAN" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // All checks wait until Under has restored the setting, so the test framework never runs
        // with traps on.
        const std::string got = Under(state, c.run);
        EXPECT_EQ(got, c.expected);
        // Compared with the reading taken before the call and not with state.control, since the
        // unit may set reserved bits in what was written.
        EXPECT_EQ(ControlAfter, ControlBefore);
        // Works in both directions: flags the caller had must survive, and those raised inside,
        // such as the underflow of 2.5e-4950, must not leak out.
        EXPECT_EQ(FlagsAfter, state.flags);
    }
}

INSTANTIATE_TEST_SUITE_P(NumberText, CallerStates, testing::ValuesIn(CallerStateTable),
    [](const auto &p) { return std::string(p.param.name); });

// ---------------------------------------------------------------------------
// The separator from the user's locale: the C library's on POSIX systems
// (on Windows, tests/cli/locale_win32_test.cpp)
#ifndef _WIN32

struct LocaleRow
{
    const char *name;
    // An unset variable and one set to "C" are different cases: an unset one leaves the choice to
    // the next variable, while "C" settles it.
    const char *lcAll, *lcNumeric, *lang; // nullptr: unset
    char mark;
};

void PrintTo(const LocaleRow &row, std::ostream *os)
{
    // Streaming a null character pointer is undefined, so an unset variable is shown as a word.
    const auto show = [](const char *v) { return v ? std::string(v) : std::string("(unset)"); };
    *os << row.name << ": LC_ALL=" << show(row.lcAll) << " LC_NUMERIC=" << show(row.lcNumeric)
        << " LANG=" << show(row.lang) << " -> '" << row.mark << "'";
}

// Its numeric separator is a comma, which sets it apart from the point that the "C" locale and the
// fallback give.
constexpr const char *German = "de_DE.UTF-8";

// The rows follow the POSIX order: LC_ALL wins over LC_NUMERIC, which wins over LANG. In the third
// row LC_NUMERIC is "C" and LANG is German, so the mark is the point. A locale that does not exist
// also gives the point.
const LocaleRow LocaleTable[] = {
    { "lang_german", nullptr, nullptr, German, ',' },
    { "lc_all_german", German, nullptr, "C", ',' },
    { "lc_numeric_overrides_lang", nullptr, "C", German, '.' },
    { "lc_all_overrides_everything", "C", German, German, '.' },
    { "c_locale", nullptr, nullptr, "C", '.' },
    { "nothing_set", nullptr, nullptr, nullptr, '.' },
    { "missing_locale_gives_point", nullptr, nullptr, "xx_NOWHERE.UTF-8", '.' },
};

// Sets the three variables for one test and puts them back afterwards.
class LocaleEnvironment
{
public:
    LocaleEnvironment()
    {
        for (std::size_t i = 0; i < Count; ++i) {
            const char *value = std::getenv(Names[i]);
            // Copied into a string because the pointer from getenv may become invalid once the
            // variable is changed.
            Saved[i] = value ? std::optional<std::string>(value) : std::nullopt;
        }
    }
    // Runs at the end of the test even when an assertion has returned early, and removes again a
    // variable that was not set before.
    ~LocaleEnvironment()
    {
        for (std::size_t i = 0; i < Count; ++i)
            Set(Names[i], Saved[i] ? Saved[i]->c_str() : nullptr);
    }
    // A copy would restore the variables a second time, at the end of its own life.
    LocaleEnvironment(const LocaleEnvironment &) = delete;
    LocaleEnvironment &operator=(const LocaleEnvironment &) = delete;

    static void Set(const char *name, const char *value)
    {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

private:
    static constexpr std::size_t Count = 3;
    static constexpr const char *Names[Count] = { "LC_ALL", "LC_NUMERIC", "LANG" };
    // nullopt records that the variable was unset, so it is unset again and not set to some text.
    std::optional<std::string> Saved[Count];
};

bool LocaleInstalled(const char *name)
{
    // Asks for the locale as a separate object, which leaves the process locale alone; a null
    // result means the system does not have it.
    locale_t probe = newlocale(LC_NUMERIC_MASK, name, nullptr);
    if (probe == nullptr)
        return false;
    freelocale(probe);
    return true;
}

// Sets no mark before the test, because loading it is what is being tested; it just puts the point
// back afterwards.
class LocaleRows : public testing::TestWithParam<LocaleRow>
{
protected:
    void TearDown() override { convert::DecimalMark = '.'; }
};

TEST_P(LocaleRows, TakesTheNumericSeparatorWithoutChangingTheProcessLocale)
{
    const LocaleRow &row = GetParam();
    for (const char *name : { row.lcAll, row.lcNumeric, row.lang }) {
        // Without the German locale the fallback would give a point and the row would look like a
        // wrong separator, so the test stops here and names the real cause. Rows that do not use
        // it still run.
        if (name && std::string_view(name) == German && !LocaleInstalled(German))
            GTEST_FAIL() << German << " is not installed (tools/setup.sh test generates it)";
    }
    // A null argument only asks for the current setting. The answer is copied, since a later
    // setlocale call may overwrite the buffer it points to.
    const std::string processLocale = std::setlocale(LC_ALL, nullptr);
    // Has to come before the calls to Set, because its constructor saves the values they replace.
    LocaleEnvironment environment;
    LocaleEnvironment::Set("LC_ALL", row.lcAll);
    LocaleEnvironment::Set("LC_NUMERIC", row.lcNumeric);
    LocaleEnvironment::Set("LANG", row.lang);
    // A mark that no row expects, so a LoadNumberFormat that left the global untouched would fail
    // even where the answer is the point.
    convert::DecimalMark = '#';
    convert::LoadNumberFormat();
    EXPECT_EQ(convert::DecimalMark, row.mark);
    // Reading the separator must not switch the locale of the whole program, which other C library
    // calls depend on.
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), processLocale);
}

INSTANTIATE_TEST_SUITE_P(NumberText, LocaleRows, testing::ValuesIn(LocaleTable),
    [](const auto &p) { return std::string(p.param.name); });

#endif

} // namespace
