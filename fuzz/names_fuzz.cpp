// The name matcher and the resolution of zintaro-convert's operands on
// arbitrary bytes: two or three names, separated by LF.
//
// A name never converts unless it fits exactly one unit: whatever resolves
// is the single match of every name in its measure (and, with the measure
// left out, the only measure where both names fit a single unit); whatever
// does not resolve says why, listing every candidate of an ambiguous name.
// The completion of the same words offers only catalogue names and options,
// each quoted so that it reads back as itself.
#include "fuzz/fuzz_support.h"

#include "catalogue/catalogue.h"
#include "cli/complete.h"
#include "cli/names.h"
#include "cli/resolve.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using fuzz::Require;

void CheckMatch(const cli::NameMatch &match, cli::Names names, std::string_view text)
{
    Require(
        std::is_sorted(match.Indices.begin(), match.Indices.end()), "indices out of order", text);
    Require(std::adjacent_find(match.Indices.begin(), match.Indices.end()) == match.Indices.end(),
        "an index twice", text);
    for (const int i : match.Indices)
        Require(i >= 0 && static_cast<std::size_t>(i) < names.size(), "an index outside the list",
            text);
}

// Each candidate of an ambiguous match, as the message lists it.
void CheckListed(const std::string &message, cli::Names names, const cli::NameMatch &match,
    std::string_view text)
{
    for (const int i : match.Indices)
        Require(message.find(cli::Listed(names, { i }, "  ")) != std::string::npos,
            "a candidate missing from the message", text);
}

bool IsOffered(std::string_view word)
{
    const std::string plain = cli::Unquoted(word);
    Require(cli::ShellWord(plain) == word, "an offered word that is not quoted as it reads", word);
    if (plain.starts_with("--") || plain == "." || plain == ",")
        return true;
    for (int m = 0; m < catalogue::MeasureCount(); ++m) {
        if (catalogue::MeasureName(m) == plain)
            return true;
        for (const std::string &unit : catalogue::Units(m))
            if (unit == plain)
                return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    catalogue::BuildCatalogue();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    std::vector<std::string_view> names;
    for (std::string_view rest = input;;) {
        const std::size_t lf = rest.find('\n');
        names.push_back(rest.substr(0, lf));
        if (lf == std::string_view::npos)
            break;
        rest.remove_prefix(lf + 1);
    }
    if (names.size() < 2 || names.size() > 3)
        return 0;

    for (const std::string_view name : names) {
        CheckMatch(cli::MatchMeasure(name), catalogue::Measures(), name);
        for (int m = 0; m < catalogue::MeasureCount(); ++m) {
            CheckMatch(cli::MatchUnit(m, name), catalogue::Units(m), name);
            CheckMatch(cli::MatchUnit(m, name, false), catalogue::Units(m), name);
        }
    }

    const cli::Resolution resolution = cli::ResolveNames(names);
    if (!resolution.Found) {
        Require(!resolution.Message.empty() && resolution.Message.back() == '\n',
            "nothing found and no message", input);
    } else {
        Require(resolution.Message.empty(), "a message for a resolved name", input);
    }

    const bool measureGiven = names.size() == 3;
    const std::string_view from = names[names.size() - 2], to = names.back();
    if (measureGiven) {
        const cli::NameMatch measure = cli::MatchMeasure(names[0]);
        if (!measure.Unique()) {
            Require(!resolution.Found, "an ambiguous or unknown measure converts", input);
            CheckListed(resolution.Message, catalogue::Measures(), measure, input);
            return 0;
        }
        const int m = measure.Indices[0];
        const cli::NameMatch a = cli::MatchUnit(m, from), b = cli::MatchUnit(m, to);
        if (!a.Unique() || !b.Unique()) {
            Require(!resolution.Found, "an ambiguous or unknown unit converts", input);
            CheckListed(resolution.Message, catalogue::Units(m), a.Unique() ? b : a, input);
            return 0;
        }
        Require(resolution.Found && resolution.Found->Measure == m
                && resolution.Found->From == a.Indices[0] && resolution.Found->To == b.Indices[0],
            "single matches that do not convert, or convert other units", input);
    } else {
        std::vector<int> single;
        for (int m = 0; m < catalogue::MeasureCount(); ++m)
            if (cli::MatchUnit(m, from, false).Unique() && cli::MatchUnit(m, to, false).Unique())
                single.push_back(m);
        if (single.size() != 1) {
            Require(!resolution.Found, "names of no single measure convert", input);
        } else {
            const int m = single[0];
            Require(resolution.Found && resolution.Found->Measure == m
                    && resolution.Found->From == cli::MatchUnit(m, from, false).Indices[0]
                    && resolution.Found->To == cli::MatchUnit(m, to, false).Indices[0],
                "the one measure with both names does not convert them", input);
        }
    }

    // The same words as a command line being completed, the cursor on each.
    std::vector<std::string_view> words { "zintaro-convert" };
    words.insert(words.end(), names.begin(), names.end());
    for (std::size_t cursor = 0; cursor <= words.size(); ++cursor)
        for (const std::string &word : cli::Completions(cursor, words))
            Require(IsOffered(word), "an offered word that is no name or option", word);
    return 0;
}
