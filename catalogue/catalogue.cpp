// The unit catalogue, built from the rows below in their listed order: list
// positions in the window are these indices, so the order is behaviour.
#include "catalogue/catalogue.h"

#include "runtime/extended.h"

#include <iterator>
#include <span>

namespace catalogue {

std::string MeasureNames[MeasureSlots];
std::string UnitNames[MeasureSlots][UnitSlots];
double UnitFactors[MeasureSlots][UnitSlots];
int LastIndex[MeasureSlots + 1];

namespace {

using rtl::Extended;

struct UnitRow
{
    const char *Name;
    double Factor = 0.0; // unused for a measure without factors
};

struct MeasureRow
{
    const char *Name;
    std::span<const UnitRow> Units;
    bool HasFactors;
};

// x to the power n by repeated squaring: the bits of n from the lowest, the
// result multiplied by the running power for each set bit, the running power
// squared while higher bits remain. So x^3 is x * (x * x) and x^4 is (x * x) * (x * x); the order
// of the roundings decides the last bit of several factors.
Extended Power(Extended x, unsigned n)
{
    Extended result = Extended::FromInt(1);
    Extended running = x;
    for (;;) {
        if (n & 1u)
            result = result * running;
        n >>= 1;
        if (n == 0)
            return result;
        running = running * running;
    }
}

// A measure's rows, stopped at compile time when they would not fit its
// slots: adding a unit is one new row, and a row too many is an error here
// rather than a silent overrun of the tables.
template <std::size_t Count> constexpr std::span<const UnitRow> Units(const UnitRow (&rows)[Count])
{
    static_assert(Count >= 1 && Count <= UnitSlots, "a measure holds 1 to UnitSlots units");
    return rows;
}

// Only the store into the table narrows a computed factor to Double.
double Narrow(Extended x)
{
    return x.ToDouble();
}

} // namespace

void BuildCatalogue()
{
    // The computed factors need extended precision and rounding to nearest,
    // whatever the caller has set; evaluated in plain Double arithmetic five of
    // them would come out one unit in the last place too high.
    rtl::fpu::Scope scope;

    // Operands of the computed factors as the nearest extended values, written
    // as their fields: a decimal literal would be rounded to Double first.
    const Extended Centi = Extended::FromBits(0x3FF8, 0xA3D70A3D70A3D70A); // 0.01
    const Extended Kilo = Extended::FromInt(1000);
    const Extended Kibi = Extended::FromInt(1024);
    const Extended CubicInchScale = Extended::FromBits(0x4003, 0x831EB851EB851EB8); // 16.39
    const Extended SquareFootScale = Extended::FromInt(929);
    const Extended SquareInchScale = Extended::FromBits(0x4001, 0xCE66666666666666); // 6.45
    const Extended SquareLineScale = Extended::FromBits(0x4001, 0x8CCCCCCCCCCCCCCD); // 4.4
    const Extended SquareMileScale = Extended::FromBits(0x4000, 0xA5C28F5C28F5C28F); // 2.59
    const Extended TownshipScale = Extended::FromBits(0x4005, 0xBA7AE147AE147AE1); // 93.24

    // Factors in the measure's base unit (the one with factor 1), each the
    // Double nearest the decimal written. Several differ from the units'
    // published definitions: they are this catalogue's data and kept as such.
    const UnitRow Cubic[] = {
        { "barrel, bulk", 0.224 },
        { "board foot", 0.00236 },
        { "cubic centimetre", Narrow(Power(Centi, 3)) },
        { "cubic fathom", 6.116 },
        { "cubic foot", 0.028 },
        { "cubic inch", Narrow(Power(Centi, 3) * CubicInchScale) },
        { "cubic kilometre", Narrow(Power(Kilo, 3)) },
        { "cubic metre", 1 }, // base unit
        { "cubic yard", 0.76 },
        { "cord [gross]", 3.624 },
        { "cord [short]", 3.568 },
        { "freight ton[ne]", 1.13 },
        { "load", 1.12 },
        { "load 2", 1.416 },
        { "stack", 3.04 },
        { "standart", 4.672 },
        { "register ton[ne]", 2.83 },
        { "rod", 28.3 },
    };
    const UnitRow Dry[] = {
        { "barrel [bbl] {British Imperial}", 181.7 },
        { "barrel [bbl] {US}", 158.98 },
        { "buchel [bu] {US}", 36.35 },
        { "chaldron", 1309 },
        { "coomb {UK}", 145.5 },
        { "coomb 2 {UK}", 141 },
        { "gallon [gal] {British Imperial}", 4.546 },
        { "gallon [gal] {US}", 3.785 },
        { "litre", 1 }, // base unit
        { "pint {British Imperial}", 0.568 },
        { "pint {US}", 0.551 },
        { "peck [pk] {British Imperial}", 8.81 },
        { "peck [pk] {US}", 7.7 }, // 7.7, not 8.81: the catalogue's own figure
        { "quart [qt] {British Imperial}", 1.14 },
        { "quart [qt] {US}", 1.101 },
        { "quater", 291 },
        { "sac {UK}", 109.1 },
        { "strike {UK}", 72.73 },
    };
    const UnitRow Information[] = {
        { "bit", 0.125 },
        { "byte", 1 }, // base unit
        { "kilobyte", 1024 },
        { "megabyte", Narrow(Power(Kibi, 2)) },
        { "gigabyte", Narrow(Power(Kibi, 3)) },
        { "WORD", 2 },
        { "DWORD", 4 },
    };
    const UnitRow Linear[] = {
        { "archine [аршин] {RUS}", 0.711 },
        { "barleycorn", 0.0085 },
        { "cable's length [UK]", 183 },
        { "cable's length [US]", 219.5 },
        { "centimetre [cm]", 0.01 },
        { "chain [Gunter's, surveyor's] [ch]", 20.12 },
        { "cubit", 0.5 },
        { "ell", 1.14 },
        { "fathom [f]", 1.83 },
        { "fathom [сажень] {RUS}", 2.1336 },
        { "finger", 0.114 },
        { "foot [ft]", 0.3048 },
        { "furlong [fur]", 201.17 },
        { "hand", 0.1016 },
        { "inch [in.]", 0.0254 },
        { "kilometre [km]", 1000 },
        { "league [nautical, sea]", 5560 },
        { "league [land, statute]", 4830 },
        { "line", 0.0021 },
        { "link [Gunter's surveyor's]", 0.2 },
        { "link [engineer's]", 0.3 },
        { "metre [m]", 1 }, // base unit
        { "mil", 2.5e-05 }, // 2.5e-05, not 2.54e-05: the catalogue's own figure
        { "mile [International Nautical Mile] [INM]", 1852 },
        { "mile", 1609 },
        { "millimetre [mm]", 0.001 },
        { "nail", 0.057 },
        { "pace", 0.762 },
        { "point", 0.000351 },
        { "rod [pole, perch] [rd]", 5.03 },
        { "span", 0.2286 },
        { "vershok [вершок] {RUS}", 0.0445 },
        { "verst [верста] {RUS}", 1066.8 },
        { "yard [yd]", 0.9144 },
    };
    const UnitRow Liquid[] = {
        { "barrel [bbl] *", 190.9 },
        { "barrel [for crude oil] {UK}", 158.988 },
        { "barrel [for liquids] {UK}", 163.6 },
        { "barrel [for liquids] {US}", 119.2 },
        { "barrel [for crude oil] {US}", 138.97 },
        { "butt *", 636.44 },
        { "firkin *", 40.9 },
        { "fluid drachm, dram [fl dr] {UK}", 0.00355 },
        { "fluid drachm, dram [fl dr] {US}", 0.00296 },
        { "fluid ounce [fl oz] {UK}", 0.0284 },
        { "fluid ounce [fl oz] {US}", 0.02975 },
        { "gallon [gal] {British Imperial}", 4.546 },
        { "gallon {US}", 3.785 },
        { "gill {UK}", 0.142 },
        { "gill {US}", 0.118 },
        { "hogshead [hhd]", 238.67 },
        { "kilderkin *", 81.8 },
        { "litre", 1 }, // base unit
        { "liquid ounce {UK}", 0.0284 },
        { "liquid ounce {US}", 0.02368 },
        { "millilitre", 0.001 },
        { "minim", 6e-05 },
        { "pipe", 477.33 },
        { "pottle", 2.27 },
        { "quart [qt] {British Imperial}", 1.14 },
        { "quart [qt] {US}", 0.946 },
        { "pint [pt] {UK}", 0.57 },
        { "pint [pt] {US}", 0.47 },
        { "tea-spoon", 0.0044 },
        { "table-spoon", 0.0142 },
        { "wineglass", 0.0568 },
    };
    const UnitRow Square[] = {
        { "acre [a.]", 4050 },
        { "are [a.] {US}", 100 },
        { "hectare", 10000 },
        { "hide {UK}", 486000 },
        { "rood", 1010 },
        { "square centimetre", Narrow(Power(Centi, 2)) },
        { "square chain", 404.7 },
        { "square fathom", 3.34 },
        { "square foot", Narrow(Power(Centi, 2) * SquareFootScale) },
        { "square inch", Narrow(Power(Centi, 2) * SquareInchScale) },
        { "square kilometre", 1000000 },
        { "square line",
            Narrow(Power(Centi, 4) * SquareLineScale) }, // 0.01 to the 4th: 4.4e-08, not 4.4e-06
        { "square metre", 1 }, // base unit
        { "square mile [land, statute]", Narrow(Power(Kilo, 2) * SquareMileScale) },
        { "square millimetre", Narrow(Power(Centi, 4)) }, // 0.01 to the 4th: 1e-08, not 1e-06
        { "square rod", 25.29 },
        { "square yard", 0.836 },
        { "township {US}", Narrow(Power(Kilo, 2) * TownshipScale) },
    };
    const UnitRow Temperature[] = {
        { "Celsius" },
        { "Fahrenheit" },
        { "Kelvin" },
    };
    const UnitRow Avoirdupois[] = {
        { "cental", 45.36 },
        { "clove {UK}", 3.175 },
        { "drachm, dram [dr]", 0.001772 },
        { "grain", 6.48e-05 },
        { "gramm [g]", 0.001 },
        { "hundredweight [net, short] [cwt]", 50.8 }, // 50.8, not 45.36: the catalogue's own figure
        { "kilogramm [kg]", 1 }, // base unit
        { "milligram [mg]", 1e-06 },
        { "ounce [oz]", 0.02835 },
        { "pound [lb]", 0.45359 },
        { "quintal * {UK}", 50.8 },
        { "quintal * {US}", 50.8 },
        { "quarter [gross]", 12.7 },
        { "quarter [short]", 11.34 },
        { "quartern {UK}", 1.58 },
        { "stone", 6.35 },
        { "ton[ne] [gross, long] [tn]", 1016 },
        { "ton[ne] [net, short] [sh. tn]", 907.18 },
        { "ton[ne] [metric, millier] [t]", 1000 },
        { "tod {UK}", 12.7 },
        { "wey *", 152.4 },
    };
    const UnitRow Troy[] = {
        { "blank", 2.8e-07 },
        { "carat [c]", 0.2 },
        { "doit", 0.000135 },
        { "grain", 0.0648 },
        { "gramm [g]", 1 }, // base unit
        { "kilogramm [kg]", 1000 },
        { "milligramm [mg]", 0.001 },
        { "mite", 0.00324 },
        { "ounce [oz]", 31.1 },
        { "pennyweight [dwt]", 1.555 },
        { "periot", 6.75e-06 },
        { "pound [lb]", 373.2 },
    };
    const UnitRow Apothecaries[] = {
        { "drachm, dram [dr]", 3.89 },
        { "grain", 0.0648 },
        { "gramm [g]", 1 }, // base unit
        { "kilogramm [kg]", 1000 },
        { "milligramm [mg]", 0.001 },
        { "ounce [oz]", 31.1 },
        { "pound [lb]", 373.2 },
        { "scruple", 1.3 },
    };

    const MeasureRow Measures[] = {
        { "Cubic", Units(Cubic), true },
        { "Dry", Units(Dry), true },
        { "Information", Units(Information), true },
        { "Linear", Units(Linear), true },
        { "Liquid", Units(Liquid), true },
        { "Square", Units(Square), true },
        { "Temperature", Units(Temperature), false },
        { "Weight [Avoirdupois]", Units(Avoirdupois), true },
        { "Weight [Troy]", Units(Troy), true },
        { "Weight [Apothecaries']", Units(Apothecaries), true },
    };

    static_assert(sizeof Measures / sizeof Measures[0] <= MeasureSlots,
        "the catalogue holds at most MeasureSlots measures");
    LastIndex[MeasureSlots] = static_cast<int>(std::size(Measures)) - 1;
    for (int m = 0; m <= LastIndex[MeasureSlots]; ++m) {
        LastIndex[m] = static_cast<int>(Measures[m].Units.size()) - 1;
        MeasureNames[m] = Measures[m].Name;
    }
    for (int m = 0; m <= LastIndex[MeasureSlots]; ++m) {
        for (int u = 0; u <= LastIndex[m]; ++u) {
            const UnitRow &row = Measures[m].Units[static_cast<std::size_t>(u)];
            UnitNames[m][u] = row.Name;
            if (Measures[m].HasFactors)
                UnitFactors[m][u] = row.Factor;
        }
    }
}

} // namespace catalogue
