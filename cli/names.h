// Measure and unit names as people type them. One rule for both, tried form
// by form; the first form that fits any name decides, and it must fit one:
//
//   exact name or index      "metre [m]", "21"
//   whole name, any case     "FOOT [FT]", "weight [troy]"
//   a part, any case         "metre", "cable's length", "m", "ft", "in.", "верста"
//   start of the name        "lin", "temp", "kilom"
//
// MatchUnit(3, "m") -> { 21 };  MatchUnit(3, "fathom") -> { 8, 9 } (ambiguous);
// MatchUnit(3, "meter") -> {} (unknown). Case folds ASCII and Cyrillic letters
// in UTF-8; any other byte compares as itself, so no text can break a match.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// A list of names in catalogue order, a name's index its position.
using Names = std::span<const std::string>;

struct NameMatch
{
    // The names the deciding form fits, in catalogue order: one is a match,
    // none is an unknown name, several are the candidates of an ambiguous one.
    std::vector<int> Indices;
    bool Unique() const { return Indices.size() == 1; }
};

// The catalogue must have been built. An index is taken only where asked
// for: without its measure, a unit's index means nothing.
NameMatch MatchMeasure(std::string_view text);
NameMatch MatchUnit(int measure, std::string_view text, bool takeIndex = true);

// The rule in words, as --help and the manual page give it.
extern const char *const NameRule;

// Lower case of the ASCII and Cyrillic letters; every other byte unchanged.
// The length stays: a letter and its lower case take as many bytes.
std::string FoldCase(std::string_view text);
// FoldCase(text).starts_with(folded), without making the folded copy.
bool FoldedStartsWith(std::string_view text, std::string_view folded);

// 'text', as the messages show what was typed.
std::string Quoted(std::string_view text);

// The parts a name is known by besides its whole: the words before its first
// bracket, the text inside each [ ] or { }, and each comma-separated piece of
// those. "rod [pole, perch] [rd]" -> "rod", "pole, perch", "pole", "perch", "rd".
std::vector<std::string_view> NameParts(std::string_view name);

} // namespace cli
