/*
 * Turns a half-typed command line into the list of words that may stand under the cursor.
 * Completions strips the shell quoting from the words, replays those before the cursor to learn
 * which options and operands are already given, and picks either fixed words or name lists of the
 * catalogue to match against. The matches collect in an Offer, which quotes them again for the
 * shell and drops repeats. Nothing is kept between calls, but the catalogue has to be built first.
 */
#include "cli/complete.h"

#include "catalogue/catalogue.h"
#include "cli/names.h"

#include <algorithm>

namespace cli {

namespace {

using namespace std::string_view_literals;

// Offered in this order. An option added to the parser in main.cpp needs an entry here too, or it
// is never completed.
constexpr std::string_view Options[]
    = { "--batch"sv, "--decimal-mark"sv, "--help"sv, "--list"sv, "--version"sv, "--"sv };

struct Offer
{
    std::vector<std::string> Words;
    // Names seen, so that a name of several measures is offered once.
    void Add(std::string_view name)
    {
        // Compared in quoted form, the form in which the words are stored.
        std::string word = ShellWord(name);
        if (std::find(Words.begin(), Words.end(), word) == Words.end())
            Words.push_back(std::move(word));
    }
};

// Gives the whole-name test the same signature as StartsPart, so that OfferNames can loop over the
// two. Both expect the typed text already folded.
bool StartsName(std::string_view name, const std::string &folded)
{
    return FoldedStartsWith(name, folded);
}

bool StartsPart(std::string_view name, const std::string &folded)
{
    for (const std::string_view part : NameParts(name))
        if (FoldedStartsWith(part, folded))
            return true;
    return false;
}

// The names of the lists that the typed start fits: by the name's start, or
// else by the start of one of its parts.
void OfferNames(const std::vector<std::pair<const std::string *, int>> &lists,
    std::string_view typed, Offer &offer)
{
    const std::string folded = FoldCase(typed);
    // The second test runs only if the first found nothing in any list, so one name matching by
    // its start hides all matches by a part.
    for (const auto fits : { StartsName, StartsPart }) {
        for (const auto &[names, last] : lists)
            for (int i = 0; i <= last; ++i)
                if (fits(names[i], folded))
                    offer.Add(names[i]);
        if (!offer.Words.empty())
            return;
    }
}

// The names are not copied: the pair points into the catalogue and carries the last valid index,
// not a count.
std::pair<const std::string *, int> Units(int measure)
{
    return { catalogue::UnitNames[measure], catalogue::LastIndex[measure] };
}

int LastMeasure()
{
    return catalogue::LastIndex[catalogue::MeasureSlots];
}

} // namespace

std::vector<std::string> Completions(std::size_t cursor, const std::vector<std::string_view> &words)
{
    std::vector<std::string> plain;
    for (const std::string_view word : words)
        plain.push_back(Unquoted(word));
    // A cursor past the last word means a new word is being started.
    const std::string typed = cursor < plain.size() ? plain[cursor] : std::string();

    // What stands before the cursor: options and the operands so far.
    bool list = false, batch = false, optionsEnded = false, afterMark = false;
    std::vector<std::string> operands;
    // Word 0 is the command itself. The word under the cursor is left out, since it is still being
    // typed.
    for (std::size_t i = 1; i < cursor && i < plain.size(); ++i) {
        const std::string &word = plain[i];
        // The word after --decimal-mark is its value, not an operand. In "--decimal-mark = ,
        // Linear" the "=" keeps the flag set, the "," clears it, and Linear becomes the first
        // operand.
        if (afterMark)
            afterMark = word == "="; // bash splits "--decimal-mark=," at the '='
        else if (optionsEnded || !word.starts_with("--"))
            operands.push_back(word);
        else if (word == "--")
            optionsEnded = true;
        else if (word == "--list")
            list = true;
        else if (word == "--batch")
            batch = true;
        else if (word == "--decimal-mark")
            afterMark = true;
    }

    Offer offer;
    if (afterMark) {
        // "--decimal-mark=" with the cursor on its '=': the mark comes after it.
        const std::string_view start = typed == "=" ? std::string_view() : typed;
        for (const std::string_view mark : { "."sv, ","sv })
            if (mark.starts_with(start))
                offer.Add(mark);
        return offer.Words;
    }
    // A lone "-" brings up all the options, while "-5" matches none and gets no offer. After "--"
    // such a word is matched against names instead.
    if (!optionsEnded && typed.starts_with("-")) {
        for (const std::string_view option : Options)
            if (option.starts_with(typed))
                offer.Add(option);
        return offer.Words;
    }
    // --batch takes no operands, so there is nothing to offer.
    if (batch)
        return {};

    std::vector<std::pair<const std::string *, int>> lists;
    if (operands.empty()) {
        lists.emplace_back(catalogue::MeasureNames, LastMeasure());
        OfferNames(lists, typed, offer);
        // FROM TO VALUE: the units of every measure, once the start typed is
        // no measure's.
        if (offer.Words.empty() && !list && !typed.empty()) {
            lists.clear();
            for (int m = 0; m <= LastMeasure(); ++m)
                lists.push_back(Units(m));
            OfferNames(lists, typed, offer);
        }
        return offer.Words;
    }
    // --list takes a single measure, and that one is already there.
    if (list)
        return {};
    const NameMatch measure = MatchMeasure(operands[0]);
    // With a measure given, operands 1 and 2 are FROM and TO. From three operands on the cursor is
    // at VALUE, so no list is added and the answer is empty. The same happens when the first
    // operand fits several measures.
    if (measure.Unique() && operands.size() <= 2) {
        lists.push_back(Units(measure.Indices[0]));
    } else if (measure.Indices.empty() && operands.size() == 1) {
        // FROM TO VALUE: TO comes from the measures that have FROM.
        for (int m = 0; m <= LastMeasure(); ++m)
            if (!MatchUnit(m, operands[0], false).Indices.empty())
                lists.push_back(Units(m));
    }
    OfferNames(lists, typed, offer);
    return offer.Words;
}

std::string ShellWord(std::string_view text)
{
    std::string word;
    for (const char c : text) {
        // Plain char may be signed, and then the bytes of non-ASCII letters would be negative and
        // fail the test against 0x80.
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z')
            || (byte >= '0' && byte <= '9') || byte >= 0x80
            || std::string_view("-_.,+/%@").find(c) != std::string_view::npos;
        if (!plain)
            word += '\\';
        word += c;
    }
    return word;
}

std::string Unquoted(std::string_view typed)
{
    std::string text;
    char quote = 0;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const char c = typed[i];
        // Inside single quotes a backslash is an ordinary character, so this case comes before the
        // ones that look for it.
        if (quote == '\'') {
            if (c == '\'')
                quote = 0;
            else
                text += c;
        } else if (quote == '"') {
            // Between double quotes a backslash escapes only a double quote, a backslash, $ or a
            // backtick. Before anything else it stays in the text: "a\b" keeps all three
            // characters.
            if (c == '"')
                quote = 0;
            else if (c == '\\' && i + 1 < typed.size()
                && std::string_view("\"\\$`").find(typed[i + 1]) != std::string_view::npos)
                text += typed[++i];
            else
                text += c;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '\\') {
            // A backslash at the very end has nothing to escape yet and is dropped.
            if (i + 1 < typed.size())
                text += typed[++i];
        } else {
            text += c;
        }
    }
    return text;
}

} // namespace cli
