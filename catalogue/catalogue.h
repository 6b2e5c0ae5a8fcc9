// The unit catalogue: measures of units, one factor per unit in its
// measure's base unit. Built once by BuildCatalogue, read-only afterwards;
// callers index it only with positions the catalogue gave them.
//
// Names are UTF-8: the four Russian words of "Linear" are Cyrillic letters.
//
// The tables are BuildCatalogue's to write. Everyone else reads them through
// the view below, which knows where each list ends:
//
//   for (const std::string &name : catalogue::Measures()) ...
//   catalogue::UnitCount(3)      -> 34
//   catalogue::Units(6)[2]       -> "Kelvin"
//   catalogue::IsUnit(2, 7)      -> false: "Information" has units 0..6
#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace catalogue {

// The tables' sizes. BuildCatalogue's rows are checked against them when
// compiled: a measure or a unit too many does not build.
constexpr int MeasureSlots = 10;
constexpr int UnitSlots = 34;

extern std::string MeasureNames[MeasureSlots];
extern std::string UnitNames[MeasureSlots][UnitSlots];
extern double UnitFactors[MeasureSlots][UnitSlots];
// [0..9]: highest unit index of each measure; [10]: highest measure index.
extern int LastIndex[MeasureSlots + 1];

constexpr int TemperatureMeasure = 6;

void BuildCatalogue();

// The read-only view. Before the build it shows one measure of one unit, each
// named "", as the tables then hold.
inline int MeasureCount()
{
    return LastIndex[MeasureSlots] + 1;
}
inline bool IsMeasure(int measure)
{
    return measure >= 0 && measure < MeasureCount();
}
// measure: one of IsMeasure.
inline int UnitCount(int measure)
{
    return LastIndex[measure] + 1;
}
inline bool IsUnit(int measure, int unit)
{
    return IsMeasure(measure) && unit >= 0 && unit < UnitCount(measure);
}
inline std::span<const std::string> Measures()
{
    return { MeasureNames, static_cast<std::size_t>(MeasureCount()) };
}
inline const std::string &MeasureName(int measure)
{
    return MeasureNames[measure];
}
inline std::span<const std::string> Units(int measure)
{
    return { UnitNames[measure], static_cast<std::size_t>(UnitCount(measure)) };
}
// 0.0 for a unit of a measure without factors.
inline double Factor(int measure, int unit)
{
    return UnitFactors[measure][unit];
}

} // namespace catalogue
