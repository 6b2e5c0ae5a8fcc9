// Names as people type them: the matcher in-process on every form of the
// rule, the completion's quoting, and the rule in --help. The commands with
// loose names are rows of single_test.cpp.
#include "catalogue/catalogue.h"
#include "cli/complete.h"
#include "cli/names.h"
#include "tests/cli/convert_program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using clitest::RunConvert;

// One text typed for a name and the answer expected for it. A negative measure sends the text to
// the measure matcher; otherwise it is looked up among the units of that measure.
struct MatchRow
{
    const char *name;
    int measure; // -1: the text names a measure
    const char *text;
    // Compared as a whole vector, so order and count matter. Empty means that nothing fits, one
    // index is a clear answer, and several mean an ambiguous text, as "weight" gives 7, 8 and 9.
    std::vector<int> indices;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MatchRow. Without it a failing row would not show its text in readable form.
void PrintTo(const MatchRow &row, std::ostream *os)
{
    *os << row.name << ": '" << row.text << "'";
}

// Several rows fix the order of precedence: a stronger kind of match hides the weaker ones. "m" is
// a bracket part of unit 21 and gives only that, although "mi" shows that units 22 to 25 begin
// with the same letter; "mi" is no part of any unit and so falls through to the prefixes.
const MatchRow MatchRows[] = {
    // Measures.
    { "measure_exact", -1, "Linear", { 3 } },
    { "measure_index", -1, "9", { 9 } },
    { "measure_index_beyond", -1, "10", {} },
    { "measure_any_case", -1, "LINEAR", { 3 } },
    { "measure_whole_any_case", -1, "weight [troy]", { 8 } },
    { "measure_prefix", -1, "lin", { 3 } },
    { "measure_prefix_temp", -1, "temp", { 6 } },
    { "measure_part", -1, "troy", { 8 } },
    { "measure_ambiguous_word", -1, "weight", { 7, 8, 9 } },
    { "measure_ambiguous_prefix", -1, "l", { 3, 4 } },
    { "measure_unknown", -1, "Lenear", {} },
    { "measure_empty", -1, "", {} },
    // Units of "Linear".
    { "exact", 3, "metre [m]", { 21 } },
    { "index", 3, "21", { 21 } },
    { "index_beyond", 3, "34", {} },
    { "whole_any_case", 3, "FOOT [FT]", { 11 } },
    { "words_before_bracket", 3, "metre", { 21 } },
    { "words_with_apostrophe_ambiguous", 3, "cable's length", { 2, 3 } },
    { "bracket_part", 3, "m", { 21 } },
    { "bracket_part_ft", 3, "ft", { 11 } },
    { "bracket_part_with_point", 3, "in.", { 14 } },
    { "bracket_part_capitals", 3, "INM", { 23 } },
    { "bracket_part_lower", 3, "inm", { 23 } },
    { "cyrillic_part", 3, "верста", { 32 } },
    { "cyrillic_capitals", 3, "ВЕРСТА", { 32 } },
    { "cyrillic_mixed_case", 3, "ВерШок", { 31 } },
    { "comma_piece", 3, "perch", { 29 } },
    { "comma_piece_with_apostrophe", 3, "surveyor's", { 5 } },
    { "whole_bracket_with_comma", 3, "nautical, sea", { 16 } },
    { "braces_part_ambiguous", 3, "rus", { 0, 9, 31, 32 } },
    { "exact_beats_part", 3, "mile", { 24 } },
    { "part_beats_prefix", 3, "mm", { 25 } },
    { "prefix", 3, "kilom", { 15 } },
    { "prefix_cyrillic_name", 3, "VERS", { 31, 32 } },
    { "fathom_ambiguous", 3, "fathom", { 8, 9 } },
    { "prefix_ambiguous", 3, "mi", { 22, 23, 24, 25 } },
    { "unknown", 3, "meter", {} },
    { "empty", 3, "", {} },
    { "spaces_only", 3, " ", {} },
    { "index_with_sign", 3, "+1", {} },
    { "not_utf8", 3, "\xD0", {} },
    { "lone_lead_byte_then_ascii", 3, "\xD0m", {} },
    // Other measures.
    { "part_of_name_without_bracket", 0, "bulk", { 0 } },
    { "ton_ne_part", 7, "t", { 18 } },
    { "gram_bracket_troy", 8, "g", { 4 } },
    { "same_name_other_measure", 9, "grain", { 1 } },
    { "word_case", 2, "word", { 5 } },
    { "dword_prefix", 2, "dw", { 6 } },
    { "temperature_prefix", 6, "k", { 2 } },
};

class Matching : public testing::TestWithParam<MatchRow>
{
protected:
    // Runs once before the first row, because the matcher looks names up in the catalogue built
    // here.
    static void SetUpTestSuite() { catalogue::BuildCatalogue(); }
};

TEST_P(Matching, FindsTheNamesTheRuleGives)
{
    const MatchRow &row = GetParam();
    // The unit matcher is called with its default third argument, which accepts an index; the row
    // "index" depends on that.
    const cli::NameMatch match
        = row.measure < 0 ? cli::MatchMeasure(row.text) : cli::MatchUnit(row.measure, row.text);
    EXPECT_EQ(match.Indices, row.indices);
}
// The row's name becomes the end of the test's name, so it must be unique in the table and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Names, Matching, testing::ValuesIn(MatchRows),
    [](const auto &p) { return std::string(p.param.name); });

// Every catalogue name finds itself, exactly and in capitals: no other name
// equals it, whatever the case.
TEST(Matching, EveryNameFindsItself)
{
    // A plain TEST does not use the fixture class of the same name, so its SetUpTestSuite does not
    // run for this test and the catalogue is built here.
    catalogue::BuildCatalogue();
    for (int m = 0; m < catalogue::MeasureCount(); ++m) {
        // Comparing with a vector of one index also fails when a second name matches.
        EXPECT_EQ(cli::MatchMeasure(catalogue::MeasureName(m)).Indices, std::vector<int> { m });
        for (int u = 0; u < catalogue::UnitCount(m); ++u) {
            const std::string &name = catalogue::Units(m)[static_cast<std::size_t>(u)];
            EXPECT_EQ(cli::MatchUnit(m, name).Indices, std::vector<int> { u }) << name;
            std::string upper = name;
            // Raises ASCII letters only. The bytes of a Cyrillic letter in UTF-8 all lie outside
            // 'a' to 'z', so "archine [аршин] {RUS}" becomes "ARCHINE [аршин] {RUS}" and stays
            // valid text.
            for (char &c : upper)
                if (c >= 'a' && c <= 'z')
                    c = static_cast<char>(c - 'a' + 'A');
            EXPECT_EQ(cli::MatchUnit(m, upper).Indices, std::vector<int> { u }) << upper;
        }
    }
}

TEST(Matching, IndexOnlyWhereAskedFor)
{
    catalogue::BuildCatalogue();
    // With false as the third argument digits are no longer an index, so "21" finds nothing, while
    // a name such as "metre" still leads to unit 21.
    EXPECT_EQ(cli::MatchUnit(3, "21", false).Indices, std::vector<int> {});
    EXPECT_EQ(cli::MatchUnit(3, "metre", false).Indices, std::vector<int> { 21 });
}

TEST(FoldCase, AsciiAndCyrillicLettersOnly)
{
    EXPECT_EQ(cli::FoldCase("Weight [Troy]"), "weight [troy]");
    EXPECT_EQ(cli::FoldCase("АРШИН САЖЕНЬ ВЕРШОК ВЕРСТА"), "аршин сажень вершок верста");
    EXPECT_EQ(cli::FoldCase("ЁЂЏ"), "ёђџ");
    EXPECT_EQ(cli::FoldCase("ÄÖ·"), "ÄÖ·"); // no other letters fold
    EXPECT_EQ(cli::FoldCase("\xD0"), "\xD0"); // a cut sequence stays as it is
    // 0xD0 opens a two-byte sequence, but 'M' cannot continue one, so the lone byte is kept and
    // 'M' folds by itself.
    EXPECT_EQ(cli::FoldCase("\xD0M"), "\xD0m");
    EXPECT_TRUE(cli::FoldedStartsWith("ВЕРСТА", "вер"));
    // The comparison goes by bytes: "ве" is D0 B2 D0 B5, and the typed text is its first three
    // bytes.
    EXPECT_TRUE(cli::FoldedStartsWith("ВЕРСТА", "в\xD0")); // typed up to inside a letter
    EXPECT_FALSE(cli::FoldedStartsWith("ВЕРСТА", "вeр")); // a Latin e
    EXPECT_FALSE(cli::FoldedStartsWith("ВЕР", "верста"));
}

TEST(NameParts, WordsBracketsAndPieces)
{
    using Parts = std::vector<std::string_view>;
    // A bracket's text comes first as a whole and then as its comma pieces, so both "pole, perch"
    // and "perch" can be typed. A text without a comma appears once.
    EXPECT_EQ(cli::NameParts("rod [pole, perch] [rd]"),
        (Parts { "rod", "pole, perch", "pole", "perch", "rd" }));
    EXPECT_EQ(cli::NameParts("verst [верста] {RUS}"), (Parts { "verst", "верста", "RUS" }));
    EXPECT_EQ(cli::NameParts("ton[ne] [metric, millier] [t]"),
        (Parts { "ton", "ne", "metric, millier", "metric", "millier", "t" }));
    EXPECT_EQ(cli::NameParts("barrel, bulk"), (Parts { "barrel, bulk", "barrel", "bulk" }));
    EXPECT_EQ(cli::NameParts("line"), (Parts { "line" }));
    // A bracket that is never closed adds no part; the words before it still count.
    EXPECT_EQ(cli::NameParts("open [bracket"), (Parts { "open" }));
}

TEST(ShellWords, QuotedAndBack)
{
    EXPECT_EQ(cli::ShellWord("cable's length [UK]"), "cable\\'s\\ length\\ \\[UK\\]");
    EXPECT_EQ(cli::ShellWord("barrel [bbl] *"), "barrel\\ \\[bbl\\]\\ \\*");
    EXPECT_EQ(cli::ShellWord("verst [верста] {RUS}"), "verst\\ \\[верста\\]\\ \\{RUS\\}");
    EXPECT_EQ(cli::ShellWord("tea-spoon"), "tea-spoon");
    // Four spellings of one word: backslashes, single quotes left for an escaped apostrophe,
    // double quotes, and quoted and bare stretches joined together.
    for (const char *typed : { "cable\\'s\\ length\\ \\[UK\\]", "'cable'\\''s length [UK]'",
             "\"cable's length [UK]\"", "cable\"'s length\" '[UK]'" })
        EXPECT_EQ(cli::Unquoted(typed), "cable's length [UK]") << typed;
    // Words cut off while being typed: an open quote runs to the end, and a final backslash with
    // nothing after it is dropped.
    EXPECT_EQ(cli::Unquoted("'open"), "open");
    EXPECT_EQ(cli::Unquoted("trailing\\"), "trailing");
    // Inside double quotes a backslash before a quote is removed, but one before an ordinary
    // letter such as c stays.
    EXPECT_EQ(cli::Unquoted("\"a\\\"b\\c\""), "a\"b\\c");
}

TEST(Completions, CursorBeyondTheWordsIsAnEmptyWord)
{
    catalogue::BuildCatalogue();
    // The first argument is the position of the cursor's word. Position 9 with a single word
    // present is still completed as the first operand, hence all ten measures.
    EXPECT_EQ(cli::Completions(9, { "zintaro-convert" }).size(), 10u); // the measures
    EXPECT_EQ(cli::Completions(0, {}).size(), 10u);
    // Position 2 is just past the two words given, and the word before it names a measure, so that
    // measure's units are offered.
    EXPECT_EQ(cli::Completions(2, { "zintaro-convert", "Temperature" }),
        (std::vector<std::string> { "Celsius", "Fahrenheit", "Kelvin" }));
}

TEST(HelpText, GivesTheNameRule)
{
    const auto result = RunConvert({ "--help" });
    EXPECT_EQ(result.Status, 0);
    // Searches for the constant itself, so the help must carry the rule word for word.
    EXPECT_NE(result.Out.find(cli::NameRule), std::string::npos);
    EXPECT_NE(result.Out.find("--version"), std::string::npos);
    EXPECT_EQ(result.Out.find("--complete"), std::string::npos); // the script's, not the user's
}

} // namespace
