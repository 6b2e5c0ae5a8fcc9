// zintaro-convert [MEASURE] FROM TO VALUE with names exact or loose, --list and
// the options: what a user at a terminal sees and what a script reads from
// the exit status.
#include "tests/catalogue/golden.h"
#include "tests/cli/convert_program.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <locale.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

using clitest::RunConvert;

// One command line and what it must leave behind. Standard output is compared whole, while
// standard error is searched for parts, since listings and usage text there can be long. An empty
// errHas is a demand too: standard error must then be empty.
struct CommandRow
{
    const char *name;
    std::vector<std::string> args;
    const char *out;
    std::vector<std::string> errHas; // each must appear on standard error
    // In these rows 0 is a printed result, listing or version, 1 a value that ends in "Error!", 2
    // a command line or name that is refused, and 3 an overflow that prints no result.
    int status;
};
// Each argument is put in quotes so that an empty one, or one that is a space, can be seen in a
// failure message.
void PrintTo(const CommandRow &row, std::ostream *os)
{
    *os << row.name << ":";
    for (const auto &arg : row.args)
        *os << " '" << arg << "'";
}

// The long digit strings are chosen to wrap: 4294967317 is 2^32 + 21 and 18446744073709551619 is
// 2^64 + 3, so a 32-bit or 64-bit count that wrapped would land on metre or Linear. The number of
// operands decides how they are read: "3 21 11" has three, so "3" and "21" are taken as unit names
// and 11 as the value, and no measure fits. A listing after an unknown name shows every index
// right-aligned to two places, while the candidates of an ambiguous name are indented further.
const CommandRow CommandRows[] = {
    { "by_names", { "Linear", "metre [m]", "foot [ft]", "1" }, "3.28083989501312\n", {}, 0 },
    { "by_indices", { "3", "21", "11", "1" }, "3.28083989501312\n", {}, 0 },
    // An index is its value, as in a batch line: any number of leading zeros,
    // and no count of digits that wraps back into range.
    { "ten_digit_indices", { "0000000003", "0000000021", "0000000011", "1" }, "3.28083989501312\n",
        {}, 0 },
    { "many_leading_zeros", { "Linear", std::string(40, '0') + "21", "ft", "1" },
        "3.28083989501312\n", {}, 0 },
    { "ten_digits_that_wrap_to_metre", { "Linear", "4294967317", "ft", "1" }, "",
        { "unknown unit '4294967317' of measure 'Linear'" }, 2 },
    { "twenty_digit_measure", { "18446744073709551619", "21", "11", "1" }, "",
        { "unknown measure '18446744073709551619'" }, 2 },
    { "cyrillic_name", { "Linear", "archine [аршин] {RUS}", "yard [yd]", "1" },
        "0.77755905511811\n", {}, 0 },
    { "names_and_indices_mixed", { "Cubic", "0", "rod", "1" }, "0.00791519434628975\n", {}, 0 },
    { "negative_value_is_no_option", { "3", "21", "11", "-1" }, "-3.2808398950\n", {}, 0 },
    { "value_after_double_dash", { "--decimal-mark", ".", "3", "21", "21", "--", "-5" },
        "-5.0000000000\n", {}, 0 },
    { "not_a_number", { "Linear", "21", "11", "abc" }, "Error!\n",
        { "'abc' is not a valid floating point value" }, 1 },
    { "empty_value", { "Linear", "21", "11", "" }, "Error!\n",
        { "'' is not a valid floating point value" }, 1 },
    { "beyond_double_for_temperature", { "Temperature", "Celsius", "Kelvin", "1e400" }, "Error!\n",
        { "'1e400' is out of range" }, 1 },
    { "range_warning_then_result", { "Temperature", "Kelvin", "Celsius", "-1" }, "-274.75\n",
        { "Out of range!\n" }, 0 },
    { "overflow_prints_nothing", { "Temperature", "Celsius", "Fahrenheit", "1e308" }, "",
        { "Floating point overflow.\n" }, 3 },
    { "comma_mark", { "--decimal-mark", ",", "Linear", "21", "21", "1,5" }, "1,5\n", {}, 0 },
    { "comma_mark_joined", { "--decimal-mark=,", "3", "21", "11", "-1" }, "-3,2808398950\n", {},
        0 },
    { "comma_mark_rejects_point", { "--decimal-mark", ",", "3", "21", "21", "1.5" }, "Error!\n",
        { "'1.5' is not a valid floating point value" }, 1 },
    { "unknown_measure_lists_measures", { "Lenear", "21", "11", "1" }, "",
        { "unknown measure 'Lenear'", " 0  Cubic\n", " 3  Linear\n",
            " 9  Weight [Apothecaries']\n" },
        2 },
    { "measure_index_beyond_catalogue", { "10", "0", "0", "1" }, "",
        { "unknown measure '10'", " 6  Temperature\n" }, 2 },
    { "unknown_unit_lists_its_measure", { "Linear", "meter", "foot [ft]", "1" }, "",
        { "unknown unit 'meter' of measure 'Linear'", " 0  archine [аршин] {RUS}\n",
            "21  metre [m]\n", "33  yard [yd]\n" },
        2 },
    { "unit_index_beyond_measure", { "Information", "1", "7", "1" }, "",
        { "unknown unit '7' of measure 'Information'", " 6  DWORD\n" }, 2 },
    { "name_of_other_measure", { "Temperature", "metre [m]", "Celsius", "1" }, "",
        { "unknown unit 'metre [m]' of measure 'Temperature'", " 2  Kelvin\n" }, 2 },
    { "too_few_operands", { "3", "21" }, "", { "expected [MEASURE] FROM TO VALUE", "usage:" }, 2 },
    { "too_many_operands", { "3", "21", "11", "1", "2" }, "",
        { "expected [MEASURE] FROM TO VALUE" }, 2 },
    { "two_character_mark", { "--decimal-mark", "ab", "3", "21", "11", "1" }, "",
        { "exactly one ASCII character" }, 2 },
    { "empty_mark", { "--decimal-mark=", "3", "21", "11", "1" }, "",
        { "exactly one ASCII character" }, 2 },
    { "non_ascii_mark", { "--decimal-mark", "·", "3", "21", "11", "1" }, "",
        { "exactly one ASCII character" }, 2 },
    // A mark no number holds is taken; one that a number or a batch line
    // holds would make the answer unreadable.
    { "semicolon_mark", { "--decimal-mark", ";", "3", "21", "21", "1;5" }, "1;5\n", {}, 0 },
    { "letter_mark", { "--decimal-mark=x", "3", "21", "11", "-1" }, "-3x2808398950\n", {}, 0 },
    { "digit_mark", { "--decimal-mark", "5", "Linear", "m", "ft", "1" }, "",
        { "--decimal-mark cannot be '5'", "usage:" }, 2 },
    { "digit_mark_in_batch", { "--batch", "--decimal-mark", "5" }, "",
        { "--decimal-mark cannot be '5'" }, 2 },
    { "exponent_mark", { "--decimal-mark=E", "3", "21", "21", "1" }, "",
        { "--decimal-mark cannot be 'E'" }, 2 },
    { "small_exponent_mark", { "--decimal-mark=e", "3", "21", "21", "1" }, "",
        { "--decimal-mark cannot be 'e'" }, 2 },
    { "plus_mark", { "--decimal-mark=+", "3", "21", "21", "1" }, "",
        { "--decimal-mark cannot be '+'" }, 2 },
    { "minus_mark", { "--decimal-mark=-", "3", "21", "21", "1" }, "",
        { "--decimal-mark cannot be '-'" }, 2 },
    { "space_mark", { "--decimal-mark= ", "3", "21", "21", "1" }, "",
        { "--decimal-mark cannot be ' '" }, 2 },
    { "tab_mark", { "--decimal-mark=\t", "3", "21", "21", "1" }, "",
        { "--decimal-mark cannot be character 0x09" }, 2 },
    { "control_mark", { "--decimal-mark=\x7f", "3", "21", "21", "1" }, "",
        { "--decimal-mark cannot be character 0x7F" }, 2 },
    { "mark_missing", { "3", "21", "11", "1", "--decimal-mark" }, "", { "needs a character" }, 2 },
    { "unknown_option", { "--frobnicate" }, "", { "unknown option '--frobnicate'" }, 2 },
    { "batch_takes_no_operands", { "--batch", "3" }, "", { "standard input" }, 2 },
    { "list_unknown_measure", { "--list", "Volume" }, "", { "unknown measure 'Volume'" }, 2 },
    // Names as people type them, the measure left out, and what is ambiguous.
    { "loose_units", { "Linear", "m", "ft", "1" }, "3.28083989501312\n", {}, 0 },
    { "loose_measure_and_words", { "linear", "metre", "foot", "1" }, "3.28083989501312\n", {}, 0 },
    { "measure_left_out", { "ft", "m", "3" }, "0.9144\n", {}, 0 },
    { "measure_left_out_single_units_win", { "c", "f", "100" }, "212\n", {}, 0 },
    { "measure_left_out_cyrillic", { "верста", "m", "1" }, "1066.8\n", {}, 0 },
    { "measure_left_out_value_is_text", { "ft", "m", "abc" }, "Error!\n",
        { "'abc' is not a valid floating point value" }, 1 },
    { "ambiguous_unit_lists_candidates", { "Linear", "fathom", "m", "1" }, "",
        { "unit 'fathom' of measure 'Linear' is ambiguous", "   8  fathom [f]\n",
            "   9  fathom [сажень] {RUS}\n" },
        2 },
    { "ambiguous_to_unit", { "Linear", "m", "cable's", "1" }, "",
        { "unit 'cable's' of measure 'Linear' is ambiguous", "   2  cable's length [UK]\n",
            "   3  cable's length [US]\n" },
        2 },
    { "ambiguous_measure_lists_candidates", { "weight", "kg", "g", "1" }, "",
        { "measure 'weight' is ambiguous", "   7  Weight [Avoirdupois]\n",
            "   9  Weight [Apothecaries']\n" },
        2 },
    { "left_out_measure_of_several", { "g", "kg", "1" }, "",
        { "'g' and 'kg' fit units of several measures", "   7  Weight [Avoirdupois]\n",
            "   8  Weight [Troy]\n", "   9  Weight [Apothecaries']\n" },
        2 },
    { "left_out_measure_ambiguous_unit", { "fathom", "m", "1" }, "",
        { "unit 'fathom' of measure 'Linear' is ambiguous" }, 2 },
    { "left_out_measure_none", { "furlong", "Kelvin", "1" }, "",
        { "no measure has units named 'furlong' and 'Kelvin'" }, 2 },
    { "left_out_measure_takes_no_index", { "3", "21", "11" }, "",
        { "no measure has units named '3' and '21'" }, 2 },
    { "unknown_loose_unit", { "lin", "meter", "ft", "1" }, "",
        { "unknown unit 'meter' of measure 'Linear'", "21  metre [m]\n" }, 2 },
    { "list_by_loose_measure", { "--list", "temp" }, " 0  Celsius\n 1  Fahrenheit\n 2  Kelvin\n",
        {}, 0 },
    { "list_by_ambiguous_measure", { "--list", "weight" }, "", { "measure 'weight' is ambiguous" },
        2 },
    { "version", { "--version" }, "zintaro-convert 3.0\n", {}, 0 },
    { "empty_names", { "", "", "1" }, "", { "no measure has units named '' and ''" }, 2 },
    { "complete_needs_a_cursor", { "--complete", "x", "zintaro-convert" }, "", {}, 2 },
};

// Needs no set-up in this process: a row's whole outcome comes from its own RunConvert call. The
// class exists to carry the parameter type for TEST_P.
class Command : public testing::TestWithParam<CommandRow>
{ };

TEST_P(Command, PrintsAndExits)
{
    const CommandRow &row = GetParam();
    const auto result = RunConvert(row.args);
    // The error text is added to a wrong status, as it usually tells why the command ended that
    // way.
    EXPECT_EQ(result.Status, row.status) << result.Err;
    EXPECT_EQ(result.Out, row.out);
    for (const auto &part : row.errHas) {
        // Each part is searched for from the start, so the order of the parts in a row is not
        // checked.
        EXPECT_NE(result.Err.find(part), std::string::npos) << "missing: " << part << "\n"
                                                            << result.Err;
    }
    // Keeps successful rows free of stray messages. It also holds for complete_needs_a_cursor,
    // which must fail with status 2 and write nothing at all.
    if (row.errHas.empty()) {
        EXPECT_EQ(result.Err, "");
    }
}
// Row names end up in test names, so a new row needs a unique one made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Arguments, Command, testing::ValuesIn(CommandRows),
    [](const auto &p) { return std::string(p.param.name); });

// The catalogue's golden file without its factors: what --list prints.
std::string GoldenListing()
{
    std::string listing;
    // True from a tab up to the end of its line; it carries over from one character to the next.
    bool inFactor = false;
    for (const char c : std::string_view(cataloguetest::GoldenCatalogue)) {
        // The newline test comes first, so a line end both closes the factor and is itself kept.
        // "a\t12\nb" gives "a\nb": the tab sets the flag, '1' and '2' leave it set, and '\n'
        // clears it before the copy below. A line without a tab is copied unchanged.
        inFactor = c != '\n' && (inFactor || c == '\t');
        if (!inFactor)
            listing += c;
    }
    return listing;
}

TEST(CatalogueListing, WholeCatalogueInOrder)
{
    const auto result = RunConvert({ "--list" });
    EXPECT_EQ(result.Status, 0);
    EXPECT_EQ(result.Out, GoldenListing());
    // Pins the layout in literal form as well: a measure's index takes two places, and its units
    // stand four columns further in.
    EXPECT_NE(result.Out.find("\n 3  Linear\n     0  archine [аршин] {RUS}\n"), std::string::npos);
}

// One measure: its lines of the whole listing, without their indent.
TEST(CatalogueListing, OneMeasureByNameOrIndex)
{
    const std::string listing = GoldenListing();
    // The match begins at the newline before the heading, so adding 1 puts troy on the heading's
    // own first character.
    const std::size_t troy = listing.find("\n 8  Weight [Troy]\n") + 1;
    // Searched from troy on, and again moved past the newline, which makes it the end of the Troy
    // block. If the heading were not found, npos + 1 would wrap to 0, the loop would take nothing
    // and the assertion after it would stop the test.
    const std::size_t next = listing.find("\n 9  ", troy) + 1;
    std::string units;
    // Starts on the line after the heading, since the listing of a single measure prints no
    // heading.
    for (std::size_t from = listing.find('\n', troy) + 1; from < next;) {
        const std::size_t end = listing.find('\n', from) + 1;
        // Drops the four columns of indent and keeps the newline, because end is one past it: "
        // 0  x\n" becomes " 0  x\n".
        units += listing.substr(from + 4, end - from - 4);
        from = end;
    }
    // An assertion, not an expectation: with no unit lines cut out, the comparisons below would be
    // made against an empty text.
    ASSERT_NE(units, "");
    for (const char *measure : { "Weight [Troy]", "8" }) {
        const auto result = RunConvert({ "--list", measure });
        EXPECT_EQ(result.Status, 0) << measure;
        EXPECT_EQ(result.Out, units) << measure;
    }
    // A listing written out by hand, which does not depend on the cutting above.
    EXPECT_EQ(RunConvert({ "--list", "6" }).Out, " 0  Celsius\n 1  Fahrenheit\n 2  Kelvin\n");
}

TEST(HelpText, GoesToStandardOutput)
{
    const auto result = RunConvert({ "--help" });
    EXPECT_EQ(result.Status, 0);
    EXPECT_NE(result.Out.find("usage: zintaro-convert"), std::string::npos);
    EXPECT_NE(result.Out.find("--batch"), std::string::npos);
    // Help that was asked for is a result, so nothing of it may go to standard error.
    EXPECT_EQ(result.Err, "");
}

// Without --decimal-mark the separator is the user's locale's: on POSIX
// systems the C library's, resolved from LC_ALL, LC_NUMERIC and LANG (on
// Windows, locale_win32_test.cpp).
#ifndef _WIN32
TEST(DefaultMark, FollowsTheLocale)
{
    // With the options left at their defaults the number is read and written with a point.
    EXPECT_EQ(RunConvert({ "3", "21", "21", "1.5" }).Out, "1.5\n");
    // Only a probe for whether the locale is installed. It is never made current in this process;
    // the converter is given its locale through the options below.
    locale_t german = newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", static_cast<locale_t>(0));
    // GTEST_FAIL returns from the test, so freelocale is reached only with a real locale.
    if (german == static_cast<locale_t>(0))
        GTEST_FAIL() << "the de_DE.UTF-8 locale is not installed (tools/setup.sh test makes it)";
    freelocale(german);
    clitest::ProgramOptions options;
    // LC_ALL takes precedence over LC_NUMERIC and LANG, so this one setting is enough to decide
    // the mark.
    options.Locale = { "LC_ALL=de_DE.UTF-8" };
    EXPECT_EQ(RunConvert({ "3", "21", "21", "1,5" }, {}, options).Out, "1,5\n");
    // The batch line holds measure, from, to and value separated by tabs. The mark applies to the
    // number inside the JSON text as well.
    EXPECT_EQ(RunConvert({ "--batch" }, "3\t21\t11\t-1\n", options).Out,
        R"({"text": "-3,2808398950", "swap": true, "warning": false, "error": null})"
        "\n");
    // LC_NUMERIC is more specific than LANG and wins over it, so the point is back although LANG
    // is still German.
    options.Locale = { "LANG=de_DE.UTF-8", "LC_NUMERIC=C" };
    EXPECT_EQ(RunConvert({ "3", "21", "21", "1.5" }, {}, options).Out, "1.5\n");
}
#endif

TEST(SingleOutput, UnwritableOutputFails)
{
    // Every write to /dev/full fails with ENOSPC. Where the device cannot be opened GTEST_SKIP
    // returns, so the rest does not run.
    if (!clitest::CanOpenForWriting("/dev/full"))
        GTEST_SKIP() << "no /dev/full to stand for a full disk";
    clitest::ProgramOptions options;
    options.OutPath = "/dev/full";
    const auto result = RunConvert({ "3", "21", "11", "1" }, {}, options);
    // Distinct from the statuses in the command table, so a script can tell a lost result from a
    // bad value or a bad name.
    EXPECT_EQ(result.Status, 4);
    // The reason is taken from strerror and not spelled out, since its wording belongs to the C
    // library.
    EXPECT_EQ(result.Err,
        "zintaro-convert: cannot write standard output: " + std::string(std::strerror(ENOSPC))
            + "\n");
}

} // namespace
