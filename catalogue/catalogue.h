// The unit catalogue: measures of units, one factor per unit in its
// measure's base unit. Built once by BuildCatalogue, read-only afterwards;
// callers index it only with positions the catalogue gave them.
//
// Names are UTF-8: the four Russian words of "Linear" are Cyrillic letters.
#pragma once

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

} // namespace catalogue
