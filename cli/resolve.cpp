/*
 * Looks typed names up with MatchMeasure and MatchUnit and turns the outcome into catalogue
 * positions or a message listing what they could mean. With three names the measure is settled
 * first and the units are sought in it; with two, every measure is tried for both names. Once a
 * measure is settled, ResolveUnit finds each unit or words the failure, and the first name that
 * fails ends the search.
 */
#include "cli/resolve.h"

#include "catalogue/catalogue.h"
#include "cli/names.h"

#include <cstdio>

namespace cli {

namespace {

std::vector<int> All(Names names)
{
    std::vector<int> all;
    for (std::size_t i = 0; i < names.size(); ++i)
        all.push_back(static_cast<int>(i));
    return all;
}

// Writes message only on failure; a success leaves the caller's text as it was. An empty text fits
// no unit and gets the full list.
std::optional<int> ResolveUnit(
    int measure, std::string_view text, bool takeIndex, std::string &message)
{
    const NameMatch match = MatchUnit(measure, text, takeIndex);
    if (match.Unique())
        return match.Indices[0];
    const std::string of = " of measure " + Quoted(catalogue::MeasureName(measure));
    if (match.Indices.empty())
        message
            = "unknown unit " + Quoted(text) + of + "; its units are:\n" + UnitList(measure, "  ");
    else
        message = "unit " + Quoted(text) + of + " is ambiguous; it fits:\n"
            + Listed(catalogue::Units(measure), match.Indices, "  ");
    return std::nullopt;
}

// FROM TO: the one measure in which each name fits a single unit. Where none
// does, one measure in which both fit several reports its candidates.
// Indices are no names here: without a measure they mean nothing.
Resolution ResolveWithoutMeasure(std::string_view from, std::string_view to)
{
    std::vector<int> single, some;
    for (int m = 0; m < catalogue::MeasureCount(); ++m) {
        const NameMatch a = MatchUnit(m, from, false), b = MatchUnit(m, to, false);
        // A measure where both names are unique outranks those where one is ambiguous: if there is
        // just one such measure, the others are not even mentioned.
        if (a.Unique() && b.Unique())
            single.push_back(m);
        else if (!a.Indices.empty() && !b.Indices.empty())
            some.push_back(m);
    }
    const std::vector<int> &measures = single.empty() ? some : single;
    Resolution resolution;
    if (measures.empty()) {
        resolution.Message = "no measure has units named " + Quoted(from) + " and " + Quoted(to)
            + "; see --list\n";
    } else if (measures.size() > 1) {
        resolution.Message = Quoted(from) + " and " + Quoted(to)
            + " fit units of several measures; give one as MEASURE:\n"
            + Listed(catalogue::Measures(), measures, "  ");
    } else {
        const int measure = measures[0];
        // Indices stay off as in the loop above, or a name of digits could resolve differently
        // here. A measure from single succeeds in both calls; one from some has an ambiguous name,
        // and the first such name gives the message.
        const auto a = ResolveUnit(measure, from, false, resolution.Message);
        const auto b = a ? ResolveUnit(measure, to, false, resolution.Message) : std::nullopt;
        if (a && b)
            resolution.Found = Units { measure, *a, *b };
    }
    return resolution;
}

} // namespace

std::string Listed(Names names, const std::vector<int> &indices, const char *indent)
{
    std::string list;
    for (const int i : indices) {
        char index[16];
        // Indices up to 99 line up: an indent of two spaces and index 8 give "   8  ". With two
        // digits the buffer holds an indent of up to 11 characters; a longer one would cut the
        // text short.
        std::snprintf(index, sizeof index, "%s%2d  ", indent, i);
        list += index;
        list += names[static_cast<std::size_t>(i)];
        list += '\n';
    }
    return list;
}

std::string UnitList(int measure, const char *indent)
{
    const Names units = catalogue::Units(measure);
    return Listed(units, All(units), indent);
}

MeasureResolution ResolveMeasureName(std::string_view text)
{
    const NameMatch match = MatchMeasure(text);
    MeasureResolution resolution;
    if (match.Unique())
        resolution.Found = match.Indices[0];
    else if (match.Indices.empty())
        resolution.Message = "unknown measure " + Quoted(text) + "; the measures are:\n"
            + Listed(catalogue::Measures(), All(catalogue::Measures()), "  ");
    else
        resolution.Message = "measure " + Quoted(text) + " is ambiguous; it fits:\n"
            + Listed(catalogue::Measures(), match.Indices, "  ");
    return resolution;
}

Resolution ResolveNames(const std::vector<std::string_view> &names)
{
    if (names.size() == 2)
        return ResolveWithoutMeasure(names[0], names[1]);
    Resolution resolution;
    // Found and Message both stay empty here, so an empty message does not mean success.
    if (names.size() != 3)
        return resolution;
    const MeasureResolution measure = ResolveMeasureName(names[0]);
    if (!measure.Found) {
        resolution.Message = measure.Message;
        return resolution;
    }
    const auto from = ResolveUnit(*measure.Found, names[1], true, resolution.Message);
    // TO is looked up only once FROM is found; otherwise its failure would replace the message
    // about FROM.
    const auto to
        = from ? ResolveUnit(*measure.Found, names[2], true, resolution.Message) : std::nullopt;
    if (from && to)
        resolution.Found = Units { *measure.Found, *from, *to };
    return resolution;
}

} // namespace cli
