// From the operands a user typed to the catalogue positions to convert, or
// to the message that says why there are none. Nothing is guessed: a name
// that fits several units, or units found in several measures, resolve to
// nothing, and the message lists the candidates with their indices.
//
//   ResolveNames({"Linear", "m", "ft"}) -> 3, 21, 11
//   ResolveNames({"ft", "m"})           -> 3, 11, 21: the one measure with both
//   ResolveNames({"Linear", "fathom", "m"}) -> none: "unit 'fathom' of measure
//       'Linear' is ambiguous; it fits:\n   8  fathom [f]\n   9  fathom [сажень] {RUS}\n"
#pragma once

#include "cli/names.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

struct Units
{
    int Measure, From, To;
};

struct Resolution
{
    std::optional<Units> Found;
    std::string Message; // when nothing is found: lines for standard error, each ending in LF
};

// The catalogue must have been built. names: MEASURE FROM TO, or FROM TO;
// any other count is the caller's usage error.
Resolution ResolveNames(const std::vector<std::string_view> &names);

struct MeasureResolution
{
    std::optional<int> Found;
    std::string Message;
};
MeasureResolution ResolveMeasureName(std::string_view text);

// "   3  Linear\n" for each index given; "%s%2d  %s\n" with the indent.
std::string Listed(Names names, const std::vector<int> &indices, const char *indent);
std::string UnitList(int measure, const char *indent);

} // namespace cli
