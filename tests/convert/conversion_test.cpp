/*
 * Runs the conversion routine in-process and checks what it reports: the text, the swap state, the
 * range warning and a fault that escaped. The tables cover a linear path and a temperature path,
 * with separate rows for overflow that leaves the routine and for the caller's floating-point
 * state. An absent optional means that the routine left that output alone, which differs from
 * writing "Error!". The catalogue has to be built before any conversion, and the decimal mark is a
 * global shared by all the tests, so each fixture or test sets it or puts it back to a point.
 */
#include "convert/conversion.h"

#include "catalogue/catalogue.h"
#include "convert/number_text.h"
#include "runtime/errors.h"
#include "runtime/extended.h"
#include "tests/support/caller_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>

namespace {

using convert::ConvertValue;

// One conversion and its full outcome. The expected values are the exact texts, so a row checks
// the choice of number format along with the arithmetic.
struct Row
{
    const char *name; // becomes the test's name
    int measure, inUnit, outUnit;
    // Format example on the linear path: "0.00001" gives "1E-5" in the general form, but
    // "0.0000099999999" lies below the threshold and gives "0.0000100000", fixed with ten
    // decimals.
    const char *input, *text;
    // In this table swap is false exactly where the text is "Error!". The warning is independent
    // of the text: -273.75000000000006 is printed as "-273.75" and still warns.
    bool swap, warning;
};
void PrintTo(const Row &row, std::ostream *os)
{
    // A long input by its head and its length.
    const std::string_view input = row.input;
    *os << row.name << ": (" << row.measure << ", " << row.inUnit << ", " << row.outUnit << ") \"";
    // Keeps test listings readable: OverflowedFraction alone has 10002 characters, of which 40 are
    // shown.
    if (input.size() > 40)
        *os << input.substr(0, 40) << "...\" (" << input.size() << " characters)";
    else
        *os << input << '"';
    *os << " -> \"" << row.text << '"';
}

// Digits that overflow as a whole number before the scaling takes them
// down again, however far down: the overflow fails the text, and the value
// the scaling ends with must still show it.
const std::string OverflowedFraction = "0.1" + std::string(9999, '0');
// Worth 1E-1000 in all, which an extended value can hold, yet its digits alone reach 1E5000, which
// it cannot. Both strings must stay above Rows and keep their contents: the table stores their
// c_str() pointers, and objects in one source file are initialised in the order they are defined.
const std::string OverflowedThenFarDown = "1" + std::string(5000, '0') + "E-6000";

// Written with '.'; each row runs again with ',' in its place in the input and
// the expected text.
const Row Rows[] = {
    // Each measure from its first unit to its last, as a measure is first chosen.
    { "cubic_at_creation", 0, 0, 17, "1", "0.00791519434628975", true, false },
    { "dry_first_to_last", 1, 0, 17, "1", "2.49828131445071", true, false },
    { "information_first_to_last", 2, 0, 6, "1", "0.03125", true, false },
    { "linear_archine_to_yard", 3, 0, 33, "1", "0.77755905511811", true, false },
    { "liquid_first_to_last", 4, 0, 30, "1", "3360.91549295775", true, false },
    { "square_acre_to_township_is_scientific", 5, 0, 17, "1", "4.34362934362934E-5", true, false },
    { "temperature_celsius_to_kelvin", 6, 0, 2, "1", "274.75", true, false },
    { "avoirdupois_first_to_last", 7, 0, 20, "1", "0.297637795275591", true, false },
    { "troy_blank_to_pound_is_fixed", 8, 0, 11, "1", "0.0000000008", true, false },
    { "apothecaries_first_to_last", 9, 0, 7, "1", "2.99230769230769", true, false },
    { "linear_swapped_yard_to_archine", 3, 33, 0, "1", "1.28607594936709", true, false },

    // Linear path: the format follows the signed product.
    { "metre_to_foot", 3, 21, 11, "1", "3.28083989501312", true, false },
    { "negative_result_is_fixed", 3, 21, 11, "-1", "-3.2808398950", true, false },
    { "zero_is_fixed", 5, 3, 10, "0", "0.0000000000", true, false },
    { "negative_zero_is_fixed_without_sign", 3, 21, 21, "-0", "0.0000000000", true, false },
    { "fixed_with_eleven_integer_digits_falls_back", 3, 21, 21, "-12345678901", "-1.23456789E10",
        true, false },
    { "cubic_centimetre_to_cubic_metre_is_below_threshold", 0, 2, 7, "1", "0.0000010000", true,
        false },
    { "just_above_threshold_is_scientific", 3, 21, 21, "0.00002", "2E-5", true, false },
    { "threshold_itself_is_general", 3, 21, 21, "0.00001", "1E-5", true, false },
    { "just_below_threshold_is_fixed", 3, 21, 21, "0.0000099999999", "0.0000100000", true, false },
    { "small_negative_is_fixed", 3, 21, 21, "-0.00002", "-0.0000200000", true, false },
    { "ratio_is_rounded_before_the_product", 0, 0, 17, "667", "5.27943462897526", true, false },
    { "product_beyond_double_range", 3, 21, 21, "1e400", "1E400", true, false },
    { "digits_overflowing_before_their_scaling_are_error", 3, 21, 21, OverflowedFraction.c_str(),
        "Error!", false, false },
    { "digits_overflowing_however_far_scaled_down_are_error", 3, 0, 33,
        OverflowedThenFarDown.c_str(), "Error!", false, false },
    { "temperature_digits_overflowing_before_their_scaling_are_error", 6, 2, 0,
        OverflowedFraction.c_str(), "Error!", false, false },
    // Nineteen digits no longer fit the signed integer the shorter texts are
    // gathered in.
    { "nineteen_nines", 3, 21, 21, "9999999999999999999", "1E19", true, false },
    { "nineteen_nines_with_a_fraction", 3, 21, 21, "999999999.9999999999", "1000000000", true,
        false },
    { "product_beyond_extended_range_is_error", 0, 6, 2, "1e4930", "Error!", false, false },
    { "product_below_extended_range_is_zero", 0, 2, 6, "1e-4930", "0.0000000000", true, false },
    { "linear_empty_is_error", 3, 0, 33, "", "Error!", false, false },
    { "linear_letters_are_error", 3, 0, 33, "abc", "Error!", false, false },
    { "linear_spaces_only_are_error", 3, 0, 33, "   ", "Error!", false, false },

    // Temperature path: Doubles, general format only.
    { "boiling_celsius_to_fahrenheit", 6, 0, 1, "100", "212", true, false },
    { "boiling_celsius_to_kelvin_offset_273_75", 6, 0, 2, "100", "373.75", true, false },
    { "body_celsius_to_fahrenheit", 6, 0, 1, "37", "98.6", true, false },
    { "boiling_fahrenheit_to_celsius", 6, 1, 0, "212", "100", true, false },
    { "minus_forty_celsius_to_fahrenheit", 6, 0, 1, "-40", "-40", true, false },
    { "zero_celsius_is_general", 6, 0, 0, "0", "0", true, false },
    { "parsed_temperature_is_held_as_double", 6, 0, 0, "1.00000000000001499", "1.00000000000002",
        true, false },
    { "fahrenheit_is_rounded_once_at_the_end", 6, 0, 1, "-23.24", "-9.832", true, false },
    { "celsius_slope_is_extended_five_ninths", 6, 1, 0, "-9999.14", "-5572.85555555555", true,
        true },
    { "zero_kelvin_is_lowest_celsius_no_warning", 6, 2, 0, "0", "-273.75", true, false },
    { "fahrenheit_rounding_to_lowest_celsius_no_warning", 6, 1, 0, "-460.75", "-273.75", true,
        false },
    { "below_lowest_celsius_warns_then_writes", 6, 2, 0, "-1", "-274.75", true, true },
    { "one_double_below_lowest_celsius_warns", 6, 0, 0, "-273.75000000000006", "-273.75", true,
        true },
    { "tiny_negative_celsius_gives_no_warning", 6, 0, 0, "-1e-320", "-9.99988867182683E-321", true,
        false },
    { "below_lowest_warns_whatever_the_output", 6, 2, 2, "-1", "-1", true, true },
    { "huge_fahrenheit_never_overflows", 6, 1, 0, "1e308", "5.55555555555556E307", true, false },
    { "largest_celsius_whose_fahrenheit_fits", 6, 0, 1, "9.98e307", "1.7964E308", true, false },
    { "temperature_beyond_double_range_is_error", 6, 0, 1, "1e400", "Error!", false, false },
    { "temperature_empty_is_error", 6, 0, 1, "", "Error!", false, false },
    { "temperature_letters_are_error", 6, 0, 1, "abc", "Error!", false, false },
    { "temperature_spaces_only_are_error", 6, 2, 0, "   ", "Error!", false, false },

    // Positions the measure does not have are refused, never read.
    { "unit_past_the_table_is_error", 3, 0, 34, "1", "Error!", false, false },
    { "negative_unit_is_error", 3, -1, 0, "1", "Error!", false, false },
    { "empty_slot_of_a_measure_is_error", 0, 18, 0, "1", "Error!", false, false },
    { "fourth_temperature_scale_is_error", 6, 3, 0, "1", "Error!", false, false },
};

// Works on its own copy and replaces every point. Texts without one, such as "Error!" or "1E400",
// come back unchanged, so the same call serves inputs and expected texts.
std::string WithMark(std::string text, char mark)
{
    std::replace(text.begin(), text.end(), '.', mark);
    return text;
}

// The parameter is a row paired with a decimal mark, so one table covers both separators.
class ConvertValueRows : public testing::TestWithParam<std::tuple<Row, char>>
{
protected:
    static void SetUpTestSuite() { catalogue::BuildCatalogue(); }
    // The mark is global, and a comma left behind would change how later tests in the same process
    // read their numbers.
    void TearDown() override { convert::DecimalMark = '.'; }
};

TEST_P(ConvertValueRows, GivesTextSwapAndWarning)
{
    // GetParam returns a reference to the stored tuple, so binding by reference avoids copying the
    // row.
    const auto &[row, mark] = GetParam();
    convert::DecimalMark = mark;
    const auto got = ConvertValue(row.measure, row.inUnit, row.outUnit, WithMark(row.input, mark));
    // Compared as an optional, so the routine must really have written a text; an untouched output
    // fails even where the text is wrong in no other way.
    EXPECT_EQ(got.Text, std::optional<std::string>(WithMark(row.text, mark)));
    EXPECT_EQ(got.SwapEnabled, std::optional<bool>(row.swap));
    EXPECT_EQ(got.RangeWarning, row.warning);
    // Even rows that end in "Error!" must deal with the fault inside the routine.
    EXPECT_FALSE(got.Escaped);
}
// Combine pairs every row with both marks. The suffix keeps the names apart: metre_to_foot runs as
// metre_to_foot_point and metre_to_foot_comma.
INSTANTIATE_TEST_SUITE_P(Conversions, ConvertValueRows,
    testing::Combine(testing::ValuesIn(Rows), testing::Values('.', ',')), [](const auto &p) {
        return std::string(std::get<0>(p.param).name)
            + (std::get<1>(p.param) == '.' ? "_point" : "_comma");
    });

// Only the separator in use is a decimal separator.
TEST(ConvertValue, TheOtherSeparatorIsBadInputOnBothPaths)
{
    // Built here because a plain TEST has no fixture to do it.
    catalogue::BuildCatalogue();
    const struct
    {
        char mark;
        const char *input;
    } cases[] = { { '.', "0,5" }, { ',', "0.5" } };
    for (const auto &c : cases) {
        convert::DecimalMark = c.mark;
        // One measure for each path, as the linear and the temperature conversions are both
        // required to refuse the other separator.
        for (const int measure : { 3, catalogue::TemperatureMeasure }) {
            SCOPED_TRACE(testing::Message() << "mark " << c.mark << ", measure " << measure);
            const auto got = ConvertValue(measure, 0, 0, c.input);
            EXPECT_EQ(got.Text, std::optional<std::string>("Error!"));
            EXPECT_EQ(got.SwapEnabled, std::optional<bool>(false));
        }
    }
    // The checks above are expectations, which do not return on failure, so this line is reached
    // even then and the next test finds a point.
    convert::DecimalMark = '.';
}

// Needs no expected columns, as every row must end the same way. The limit lies between two close
// inputs: 9.99e307 x 1.8 is about 1.7982E308, above the largest Double of about 1.7977E308, while
// 9.98e307 gives 1.7964E308 and is an ordinary row in the table above.
struct OverflowRow
{
    const char *name;
    // Positions in the temperature measure: 0 Celsius, 1 Fahrenheit, 2 Kelvin.
    int inScale, outScale;
    const char *input;
};
void PrintTo(const OverflowRow &row, std::ostream *os)
{
    *os << row.name << ": " << row.input;
}

// 1.8 x C + 32 beyond the Double range: the overflow leaves the routine with
// the output untouched and Swap'em already enabled, whichever scale is asked.
const OverflowRow OverflowRows[] = {
    { "celsius_to_celsius", 0, 0, "1e308" },
    { "celsius_to_fahrenheit", 0, 1, "1e308" },
    { "celsius_to_kelvin", 0, 2, "1e308" },
    { "huge_negative_celsius_gives_no_warning", 0, 0, "-1e308" },
    { "kelvin_to_celsius", 2, 0, "1e308" },
    { "just_past_the_fahrenheit_range", 0, 2, "9.99e307" },
};

class ConvertValueOverflow : public testing::TestWithParam<OverflowRow>
{
protected:
    static void SetUpTestSuite() { catalogue::BuildCatalogue(); }
    // The inputs are parsed with whatever mark is set, so it is fixed before each row and not left
    // to the tests that ran earlier.
    void SetUp() override { convert::DecimalMark = '.'; }
};

TEST_P(ConvertValueOverflow, EscapesWithOutputUnchanged)
{
    const OverflowRow &row = GetParam();
    const auto got
        = ConvertValue(catalogue::TemperatureMeasure, row.inScale, row.outScale, row.input);
    // Absent, not "Error!": the overflow leaves before any text is written.
    EXPECT_EQ(got.Text, std::nullopt);
    EXPECT_EQ(got.SwapEnabled, std::optional<bool>(true));
    EXPECT_FALSE(got.RangeWarning);
    // An assertion, because the next line dereferences the optional, which would be undefined if
    // it were empty.
    ASSERT_EQ(got.Escaped, std::optional(rtl::MathFault::Overflow));
    // The routine hands the fault back as a value; Raise is what turns it into the exception a
    // caller can catch.
    EXPECT_THROW(rtl::Raise(*got.Escaped), rtl::EOverflow);
    EXPECT_EQ(convert::EscapedMessage(got), "Floating point overflow");
}
INSTANTIATE_TEST_SUITE_P(Temperature, ConvertValueOverflow, testing::ValuesIn(OverflowRows),
    [](const auto &p) { return std::string(p.param.name); });

// Differs from a unit the measure does not have, which is reported as "Error!" with swap false.
// Here no output is touched and no fault is given.
TEST(ConvertValue, MeasureOutsideTheCatalogueChangesNothing)
{
    catalogue::BuildCatalogue();
    convert::DecimalMark = '.';
    // One below the first index, one past the last, and the lowest int. That one is written as a
    // subtraction because 2147483648 does not fit an int before the minus sign is applied.
    for (const int measure : { -1, 10, -2147483647 - 1 }) {
        SCOPED_TRACE(testing::Message() << "measure " << measure);
        const auto got = ConvertValue(measure, 0, 0, "1");
        EXPECT_EQ(got.Text, std::nullopt);
        EXPECT_EQ(got.SwapEnabled, std::nullopt);
        EXPECT_FALSE(got.RangeWarning);
        EXPECT_FALSE(got.Escaped);
        // Without an escaped fault the message is empty, so it can be asked for after any call.
        EXPECT_EQ(convert::EscapedMessage(got), "");
    }
}

// Holds no expected result: each row is run twice under different callers, and the two outcomes
// are compared with each other.
struct StateRow
{
    const char *name;
    int measure, inUnit, outUnit;
    const char *input;
};
void PrintTo(const StateRow &row, std::ostream *os)
{
    *os << row.name << ": (" << row.measure << ", " << row.inUnit << ", " << row.outUnit << ") "
        << row.input;
}

// One call per way out of the routine, and the subnormal Doubles of the
// temperature path, where a stray Double operation would show on the SSE
// unit by raising its denormal flag.
const StateRow StateRows[] = {
    { "linear_result", 3, 0, 33, "1" },
    { "linear_error", 0, 6, 2, "1e4930" },
    { "linear_bad_text", 3, 0, 33, "abc" },
    { "subnormal_linear", 3, 21, 11, "1e-310" },
    { "below_double_linear", 3, 21, 11, "1e-4000" },
    { "temperature_result", 6, 0, 1, "37" },
    { "temperature_below_the_lowest", 6, 2, 0, "-1" },
    { "temperature_error", 6, 0, 1, "1e400" },
    { "temperature_escape", 6, 0, 1, "1e308" },
    { "subnormal_celsius_to_kelvin", 6, 0, 2, "1e-308" },
    { "subnormal_fahrenheit_to_celsius", 6, 1, 0, "-1e-310" },
    { "subnormal_kelvin_to_fahrenheit", 6, 2, 1, "4e-320" },
    { "no_measure", -1, 0, 0, "1" },
};

class ConvertValueFloatingPointState : public testing::TestWithParam<StateRow>
{
protected:
    static void SetUpTestSuite() { catalogue::BuildCatalogue(); }
    // Keeps the mark from being a second difference between runs; only the caller's floating-point
    // state may vary.
    void SetUp() override { convert::DecimalMark = '.'; }
};

// A caller's precision, rounding and pending flags, on the x87 unit and the
// SSE unit, neither change the result nor get lost: the routine works in its
// standard setting and hands the caller's back as it was.
TEST_P(ConvertValueFloatingPointState, IsRestoredAndDoesNotMatter)
{
    const StateRow &row = GetParam();
    // Gathers the outcome in a tuple, which compares with a single ==. A fault is represented by
    // its message. The row is captured by reference, which is enough because the lambda is used
    // only within this test.
    const auto call = [&row] {
        const auto got = ConvertValue(row.measure, row.inUnit, row.outUnit, row.input);
        return std::make_tuple(
            got.Text, got.SwapEnabled, got.RangeWarning, convert::EscapedMessage(got));
    };
    // The same call under both callers: the standard one gives the reference result, the hostile
    // one brings its own control settings and pending flags.
    const auto standard = callers::AsCaller(callers::Caller::Standard, call);
    const auto hostile = callers::AsCaller(callers::Caller::Hostile, call);
    EXPECT_TRUE(standard.Restored);
    // Checked apart from the result, since a conversion can come out right and still leave the
    // caller's state altered.
    EXPECT_TRUE(hostile.Restored) << "the caller's control setting, flags or MXCSR changed";
    // Shows only that the caller makes no difference; whether the values are right is the business
    // of the tables above.
    EXPECT_EQ(hostile.Result, standard.Result);
}
INSTANTIATE_TEST_SUITE_P(Calls, ConvertValueFloatingPointState, testing::ValuesIn(StateRows),
    [](const auto &p) { return std::string(p.param.name); });

} // namespace
