#include "catalogue/catalogue.h"

#include "runtime/extended.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <locale>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using catalogue::LastIndex;
using catalogue::MeasureNames;
using catalogue::MeasureSlots;
using catalogue::UnitFactors;
using catalogue::UnitNames;
using catalogue::UnitSlots;

// Correctly rounded and independent of the locale: from_chars where the
// C++ library has it for floating point, else a stream in the classic locale
// (libc++ before 17, as emscripten ships it, parses through strtod_l).
double ParseDecimal(const char *text)
{
    double value = 0.0;
#if defined(__cpp_lib_to_chars)
    const auto end = text + std::strlen(text);
    const auto [ptr, ec] = std::from_chars(text, end, value);
    EXPECT_TRUE(ec == std::errc() && ptr == end) << text;
#else
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    in >> value;
    EXPECT_TRUE(!in.fail() && in.peek() == std::char_traits<char>::eof()) << text;
#endif
    return value;
}

std::uint64_t BitsOf(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

struct Unit
{
    const char *Name;
    const char *Factor; // the decimal whose nearest Double is the factor; nullptr: names only
};

struct Measure
{
    const char *Id;
    const char *Name;
    int Count;
    std::vector<Unit> Units;
};

// In catalogue order: list positions are these indices.
const Measure Measures[] = {
    { "Cubic", "Cubic", 18,
        {
            { "barrel, bulk", "0.224" },
            { "board foot", "0.00236" },
            { "cubic centimetre", "1e-06" },
            { "cubic fathom", "6.116" },
            { "cubic foot", "0.028" },
            { "cubic inch", "1.639e-05" },
            { "cubic kilometre", "1000000000" },
            { "cubic metre", "1" },
            { "cubic yard", "0.76" },
            { "cord [gross]", "3.624" },
            { "cord [short]", "3.568" },
            { "freight ton[ne]", "1.13" },
            { "load", "1.12" },
            { "load 2", "1.416" },
            { "stack", "3.04" },
            { "standart", "4.672" },
            { "register ton[ne]", "2.83" },
            { "rod", "28.3" },
        } },
    { "Dry", "Dry", 18,
        {
            { "barrel [bbl] {British Imperial}", "181.7" },
            { "barrel [bbl] {US}", "158.98" },
            { "buchel [bu] {US}", "36.35" },
            { "chaldron", "1309" },
            { "coomb {UK}", "145.5" },
            { "coomb 2 {UK}", "141" },
            { "gallon [gal] {British Imperial}", "4.546" },
            { "gallon [gal] {US}", "3.785" },
            { "litre", "1" },
            { "pint {British Imperial}", "0.568" },
            { "pint {US}", "0.551" },
            { "peck [pk] {British Imperial}", "8.81" },
            { "peck [pk] {US}", "7.7" },
            { "quart [qt] {British Imperial}", "1.14" },
            { "quart [qt] {US}", "1.101" },
            { "quater", "291" },
            { "sac {UK}", "109.1" },
            { "strike {UK}", "72.73" },
        } },
    { "Information", "Information", 7,
        {
            { "bit", "0.125" },
            { "byte", "1" },
            { "kilobyte", "1024" },
            { "megabyte", "1048576" },
            { "gigabyte", "1073741824" },
            { "WORD", "2" },
            { "DWORD", "4" },
        } },
    { "Linear", "Linear", 34,
        {
            { "archine [аршин] {RUS}", "0.711" },
            { "barleycorn", "0.0085" },
            { "cable's length [UK]", "183" },
            { "cable's length [US]", "219.5" },
            { "centimetre [cm]", "0.01" },
            { "chain [Gunter's, surveyor's] [ch]", "20.12" },
            { "cubit", "0.5" },
            { "ell", "1.14" },
            { "fathom [f]", "1.83" },
            { "fathom [сажень] {RUS}", "2.1336" },
            { "finger", "0.114" },
            { "foot [ft]", "0.3048" },
            { "furlong [fur]", "201.17" },
            { "hand", "0.1016" },
            { "inch [in.]", "0.0254" },
            { "kilometre [km]", "1000" },
            { "league [nautical, sea]", "5560" },
            { "league [land, statute]", "4830" },
            { "line", "0.0021" },
            { "link [Gunter's surveyor's]", "0.2" },
            { "link [engineer's]", "0.3" },
            { "metre [m]", "1" },
            { "mil", "2.5e-05" },
            { "mile [International Nautical Mile] [INM]", "1852" },
            { "mile", "1609" },
            { "millimetre [mm]", "0.001" },
            { "nail", "0.057" },
            { "pace", "0.762" },
            { "point", "0.000351" },
            { "rod [pole, perch] [rd]", "5.03" },
            { "span", "0.2286" },
            { "vershok [вершок] {RUS}", "0.0445" },
            { "verst [верста] {RUS}", "1066.8" },
            { "yard [yd]", "0.9144" },
        } },
    { "Liquid", "Liquid", 31,
        {
            { "barrel [bbl] *", "190.9" },
            { "barrel [for crude oil] {UK}", "158.988" },
            { "barrel [for liquids] {UK}", "163.6" },
            { "barrel [for liquids] {US}", "119.2" },
            { "barrel [for crude oil] {US}", "138.97" },
            { "butt *", "636.44" },
            { "firkin *", "40.9" },
            { "fluid drachm, dram [fl dr] {UK}", "0.00355" },
            { "fluid drachm, dram [fl dr] {US}", "0.00296" },
            { "fluid ounce [fl oz] {UK}", "0.0284" },
            { "fluid ounce [fl oz] {US}", "0.02975" },
            { "gallon [gal] {British Imperial}", "4.546" },
            { "gallon {US}", "3.785" },
            { "gill {UK}", "0.142" },
            { "gill {US}", "0.118" },
            { "hogshead [hhd]", "238.67" },
            { "kilderkin *", "81.8" },
            { "litre", "1" },
            { "liquid ounce {UK}", "0.0284" },
            { "liquid ounce {US}", "0.02368" },
            { "millilitre", "0.001" },
            { "minim", "6e-05" },
            { "pipe", "477.33" },
            { "pottle", "2.27" },
            { "quart [qt] {British Imperial}", "1.14" },
            { "quart [qt] {US}", "0.946" },
            { "pint [pt] {UK}", "0.57" },
            { "pint [pt] {US}", "0.47" },
            { "tea-spoon", "0.0044" },
            { "table-spoon", "0.0142" },
            { "wineglass", "0.0568" },
        } },
    { "Square", "Square", 18,
        {
            { "acre [a.]", "4050" },
            { "are [a.] {US}", "100" },
            { "hectare", "10000" },
            { "hide {UK}", "486000" },
            { "rood", "1010" },
            { "square centimetre", "0.0001" },
            { "square chain", "404.7" },
            { "square fathom", "3.34" },
            { "square foot", "0.0929" },
            { "square inch", "0.000645" },
            { "square kilometre", "1000000" },
            { "square line", "4.4e-08" },
            { "square metre", "1" },
            { "square mile [land, statute]", "2590000" },
            { "square millimetre", "1e-08" },
            { "square rod", "25.29" },
            { "square yard", "0.836" },
            { "township {US}", "93240000" },
        } },
    { "Temperature", "Temperature", 3,
        {
            { "Celsius", nullptr },
            { "Fahrenheit", nullptr },
            { "Kelvin", nullptr },
        } },
    { "Avoirdupois", "Weight [Avoirdupois]", 21,
        {
            { "cental", "45.36" },
            { "clove {UK}", "3.175" },
            { "drachm, dram [dr]", "0.001772" },
            { "grain", "6.48e-05" },
            { "gramm [g]", "0.001" },
            { "hundredweight [net, short] [cwt]", "50.8" },
            { "kilogramm [kg]", "1" },
            { "milligram [mg]", "1e-06" },
            { "ounce [oz]", "0.02835" },
            { "pound [lb]", "0.45359" },
            { "quintal * {UK}", "50.8" },
            { "quintal * {US}", "50.8" },
            { "quarter [gross]", "12.7" },
            { "quarter [short]", "11.34" },
            { "quartern {UK}", "1.58" },
            { "stone", "6.35" },
            { "ton[ne] [gross, long] [tn]", "1016" },
            { "ton[ne] [net, short] [sh. tn]", "907.18" },
            { "ton[ne] [metric, millier] [t]", "1000" },
            { "tod {UK}", "12.7" },
            { "wey *", "152.4" },
        } },
    { "Troy", "Weight [Troy]", 12,
        {
            { "blank", "2.8e-07" },
            { "carat [c]", "0.2" },
            { "doit", "0.000135" },
            { "grain", "0.0648" },
            { "gramm [g]", "1" },
            { "kilogramm [kg]", "1000" },
            { "milligramm [mg]", "0.001" },
            { "mite", "0.00324" },
            { "ounce [oz]", "31.1" },
            { "pennyweight [dwt]", "1.555" },
            { "periot", "6.75e-06" },
            { "pound [lb]", "373.2" },
        } },
    { "Apothecaries", "Weight [Apothecaries']", 8,
        {
            { "drachm, dram [dr]", "3.89" },
            { "grain", "0.0648" },
            { "gramm [g]", "1" },
            { "kilogramm [kg]", "1000" },
            { "milligramm [mg]", "0.001" },
            { "ounce [oz]", "31.1" },
            { "pound [lb]", "373.2" },
            { "scruple", "1.3" },
        } },
};

class CatalogueMeasures : public testing::TestWithParam<int>
{
protected:
    static void SetUpTestSuite() { catalogue::BuildCatalogue(); }
};

TEST_P(CatalogueMeasures, HoldsTheListedUnitsInOrder)
{
    const int m = GetParam();
    const Measure &want = Measures[m];
    EXPECT_EQ(MeasureNames[m], want.Name);
    ASSERT_EQ(LastIndex[m], want.Count - 1);
    ASSERT_EQ(static_cast<int>(want.Units.size()), want.Count);
    for (int u = 0; u < want.Count; ++u) {
        const Unit &unit = want.Units[static_cast<std::size_t>(u)];
        SCOPED_TRACE(testing::Message() << "unit " << u << " \"" << unit.Name << '"');
        EXPECT_EQ(UnitNames[m][u], unit.Name);
        EXPECT_EQ(UnitFactors[m][u], unit.Factor ? ParseDecimal(unit.Factor) : 0.0);
    }
}

TEST_P(CatalogueMeasures, SlotsBeyondTheLastUnitStayEmpty)
{
    const int m = GetParam();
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
    if (m == catalogue::TemperatureMeasure)
        GTEST_SKIP() << "temperatures convert by formula and carry no factors";
    int baseUnits = 0;
    for (int u = 0; u <= LastIndex[m]; ++u) {
        EXPECT_GT(UnitFactors[m][u], 0.0) << UnitNames[m][u];
        baseUnits += UnitFactors[m][u] == 1.0 ? 1 : 0;
    }
    EXPECT_EQ(baseUnits, 1);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueMeasures, testing::Range(0, MeasureSlots),
    [](const auto &p) { return std::string(Measures[p.param].Id); });

TEST(Catalogue, HasTenMeasuresAnd170Units)
{
    catalogue::BuildCatalogue();
    EXPECT_EQ(LastIndex[MeasureSlots], 9);
    int units = 0;
    for (int m = 0; m <= LastIndex[MeasureSlots]; ++m)
        units += LastIndex[m] + 1;
    EXPECT_EQ(units, 170);
}

// Exact bytes, so that a source read in another encoding cannot pass by
// comparing equally misread literals.
TEST(Catalogue, RussianWordsAreUtf8)
{
    catalogue::BuildCatalogue();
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
    std::uint64_t Bits;
};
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
    EXPECT_EQ(BitsOf(UnitFactors[row.Measure][row.Unit]), row.Bits)
        << std::hex << BitsOf(UnitFactors[row.Measure][row.Unit]);
}
INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueComputedFactors, testing::ValuesIn(ComputedFactors),
    [](const auto &p) { return std::string(p.param.Id); });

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

    constexpr std::uint16_t DoublePrecisionTowardZero = 0x0E7F;
    const std::uint16_t savedControl = fpu::ReadControl();
    fpu::WriteControl(DoublePrecisionTowardZero);
    fpu::WriteFlags(fpu::Inexact);
    catalogue::BuildCatalogue();
    const std::uint16_t controlAfter = fpu::ReadControl();
    const unsigned flagsAfter = fpu::ReadFlags();
    fpu::WriteControl(savedControl);
    fpu::ClearFlags();

    EXPECT_EQ(controlAfter, DoublePrecisionTowardZero);
    EXPECT_EQ(flagsAfter, unsigned { fpu::Inexact });
    EXPECT_TRUE(Snapshot() == first);
}

} // namespace
