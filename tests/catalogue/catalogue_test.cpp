#include "catalogue/catalogue.h"
#include "runtime/extended.h"
#include "tests/catalogue/catalogue_text.h"
#include "tests/catalogue/golden.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using catalogue::LastIndex;
using catalogue::MeasureNames;
using catalogue::MeasureSlots;
using catalogue::UnitFactors;
using catalogue::UnitNames;
using catalogue::UnitSlots;

// The whole catalogue, every name in its place and every factor to its last
// bit, as its golden file holds it. A change to the catalogue is a change
// to that file: refresh it with
//   cmake --build BUILD --target refresh-catalogue-golden
// and read its diff.
std::vector<std::string> LinesOf(std::string_view text)
{
    std::vector<std::string> lines;
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t end = std::min(text.find('\n', from), text.size());
        lines.emplace_back(text.substr(from, end - from));
        from = end + 1;
    }
    return lines;
}

TEST(Catalogue, MatchesItsGoldenFile)
{
    catalogue::BuildCatalogue();
    const std::string built = cataloguetest::CatalogueText();
    const std::vector<std::string> have = LinesOf(built),
                                   want = LinesOf(cataloguetest::GoldenCatalogue);
    for (std::size_t i = 0; i < std::max(have.size(), want.size()); ++i) {
        const std::string none = "(no line)";
        ASSERT_EQ(i < have.size() ? have[i] : none, i < want.size() ? want[i] : none)
            << "line " << i + 1
            << " of catalogue.txt; the target refresh-catalogue-golden writes it afresh";
    }
    EXPECT_EQ(built, cataloguetest::GoldenCatalogue); // the final LF too
}

class CatalogueMeasures : public testing::TestWithParam<int>
{
protected:
    static void SetUpTestSuite() { catalogue::BuildCatalogue(); }
};

TEST_P(CatalogueMeasures, SlotsBeyondTheLastUnitStayEmpty)
{
    const int m = GetParam();
    // Starts just past the last unit: slot 3 for Temperature, slot 34 for Linear. For a measure
    // that filled all its slots the loop would have no turns.
    for (int u = LastIndex[m] + 1; u < UnitSlots; ++u) {
        SCOPED_TRACE(testing::Message() << "slot " << u);
        EXPECT_EQ(UnitNames[m][u], "");
        EXPECT_EQ(UnitFactors[m][u], 0.0);
    }
}

// Conversion divides by any factor of the measure, so none may be zero, and
// the base unit it expresses sizes in is unique.
TEST_P(CatalogueMeasures, FactorsArePositiveWithOneBaseUnit)
{
    const int m = GetParam();
    // The skip leaves the test body here. Temperature's factors are 0.0, so the check for positive
    // factors below would fail on it.
    if (m == catalogue::TemperatureMeasure)
        GTEST_SKIP() << "temperatures convert by formula and carry no factors";
    int baseUnits = 0;
    for (int u = 0; u <= LastIndex[m]; ++u) {
        EXPECT_GT(UnitFactors[m][u], 0.0) << UnitNames[m][u];
        // Exact equality is enough, since 1.0 has an exact Double. In Information only byte
        // counts; bit is 0.125 and kilobyte 1024.
        baseUnits += UnitFactors[m][u] == 1.0 ? 1 : 0;
    }
    EXPECT_EQ(baseUnits, 1);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueMeasures, testing::Range(0, MeasureSlots),
    [](const auto &p) { return "measure_" + std::to_string(p.param); });

// Exact bytes, so that a source read in another encoding cannot pass by
// comparing equally misread literals.
TEST(Catalogue, RussianWordsAreUtf8)
{
    catalogue::BuildCatalogue();
    // A \x escape takes in all the hex digits that follow it, so a letter from A to F straight
    // after one would be swallowed. Here each run of escapes ends at ']', which is no hex digit.
    const struct
    {
        int Unit;
        const char *Name;
    } rows[] = {
        { 0, "archine [\xD0\xB0\xD1\x80\xD1\x88\xD0\xB8\xD0\xBD] {RUS}" },
        { 9, "fathom [\xD1\x81\xD0\xB0\xD0\xB6\xD0\xB5\xD0\xBD\xD1\x8C] {RUS}" },
        { 31, "vershok [\xD0\xB2\xD0\xB5\xD1\x80\xD1\x88\xD0\xBE\xD0\xBA] {RUS}" },
        { 32, "verst [\xD0\xB2\xD0\xB5\xD1\x80\xD1\x81\xD1\x82\xD0\xB0] {RUS}" },
    };
    for (const auto &row : rows)
        EXPECT_EQ(UnitNames[3][row.Unit], row.Name) << "unit " << row.Unit;
}

struct ComputedFactor
{
    const char *Id;
    int Measure, Unit;
    // The Double's IEEE 754 pattern: a sign bit, 11 exponent bits and 52 fraction bits. For
    // megabyte the exponent is 0x413, or 1043; less the bias of 1023 that is 20, and the fraction
    // is zero, so the value is 2 to the 20th, 1048576.
    std::uint64_t Bits;
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it a
// failure would show the struct as raw bytes.
void PrintTo(const ComputedFactor &row, std::ostream *os)
{
    *os << row.Id;
}

// The factors built by extended powers: the last bit depends on computing them
// with a 64-bit significand in the squaring order.
const ComputedFactor ComputedFactors[] = {
    { "cubic_centimetre", 0, 2, 0x3EB0C6F7A0B5ED8D }, // not ...8E, the plain Double result
    { "cubic_inch", 0, 5, 0x3EF12FA839449A39 },
    { "cubic_kilometre", 0, 6, 0x41CDCD6500000000 },
    { "megabyte", 2, 3, 0x4130000000000000 },
    { "gigabyte", 2, 4, 0x41D0000000000000 },
    { "square_centimetre", 5, 5, 0x3F1A36E2EB1C432D },
    { "square_foot", 5, 8, 0x3FB7C84B5DCC63F1 },
    { "square_inch", 5, 9, 0x3F4522A6F3F52FC2 },
    { "square_line", 5, 11, 0x3E679F505F35670C },
    { "square_mile", 5, 13, 0x4143C29800000000 },
    { "square_millimetre", 5, 14, 0x3E45798EE2308C3A },
    { "township", 5, 17, 0x41963AEB00000000 },
};

class CatalogueComputedFactors : public testing::TestWithParam<ComputedFactor>
{
protected:
    static void SetUpTestSuite() { catalogue::BuildCatalogue(); }
};

TEST_P(CatalogueComputedFactors, HasTheListedBits)
{
    const ComputedFactor &row = GetParam();
    std::uint64_t bits = 0; // not std::bit_cast, which some C++ libraries lack
    std::memcpy(&bits, &UnitFactors[row.Measure][row.Unit], sizeof bits);
    EXPECT_EQ(bits, row.Bits) << std::hex << bits;
}
INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueComputedFactors, testing::ValuesIn(ComputedFactors),
    [](const auto &p) { return std::string(p.param.Id); });

// An owned copy of all the tables. It has to be a copy, since a rebuild writes into the same
// globals and references would only compare them with themselves.
struct Tables
{
    std::vector<std::string> Names; // measure names, then every unit slot
    std::vector<double> Factors;
    std::vector<int> Last;
    friend bool operator==(const Tables &, const Tables &) = default;
};

Tables Snapshot()
{
    Tables t { { std::begin(MeasureNames), std::end(MeasureNames) }, {},
        { std::begin(LastIndex), std::end(LastIndex) } };
    // Takes each slot, used or not, so a stray entry beyond a measure's last unit also counts as a
    // difference.
    for (int m = 0; m < MeasureSlots; ++m) {
        t.Names.insert(t.Names.end(), std::begin(UnitNames[m]), std::end(UnitNames[m]));
        t.Factors.insert(t.Factors.end(), std::begin(UnitFactors[m]), std::end(UnitFactors[m]));
    }
    return t;
}

// A second build, under a caller's floating-point setting far from the
// standard one, gives the same tables and hands that setting back.
TEST(Catalogue, RebuildUnderForeignFloatingPointSettingGivesTheSameTables)
{
    namespace fpu = rtl::fpu;
    catalogue::BuildCatalogue();
    const Tables first = Snapshot();

    // In the x87 control word, bits 8 and 9 choose the precision and bits 10 and 11 the rounding.
    // 0x0E7F holds binary 10 and binary 11 there, which mean a 53-bit significand and rounding
    // toward zero, and its low six bits mask all the exceptions.
    constexpr std::uint16_t DoublePrecisionTowardZero = 0x0E7F;
    const std::uint16_t savedControl = fpu::ReadControl();
    fpu::WriteControl(DoublePrecisionTowardZero);
    // Sets a flag as if the caller had done inexact arithmetic earlier, to see that it is still
    // there after the build.
    fpu::WriteFlags(fpu::Inexact);
    catalogue::BuildCatalogue();
    // Both are read before the restore below overwrites them, and before the checks run code that
    // might raise flags of its own.
    const std::uint16_t controlAfter = fpu::ReadControl();
    const unsigned flagsAfter = fpu::ReadFlags();
    // Restored ahead of the checks, so that neither they nor later tests in this process run with
    // the odd precision and rounding.
    fpu::WriteControl(savedControl);
    fpu::ClearFlags();

    EXPECT_EQ(controlAfter, DoublePrecisionTowardZero);
    // Equality, not a test of one bit: the caller's flag must still be set, and the build must
    // leave no other behind.
    EXPECT_EQ(flagsAfter, unsigned { fpu::Inexact });
    EXPECT_TRUE(Snapshot() == first);
}

} // namespace
