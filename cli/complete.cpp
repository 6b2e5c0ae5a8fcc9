/*
 * Works out which words may stand at the cursor of a half-typed command line and prints them one
 * per line. AnswerCompletion checks the cursor index, builds the catalogue and calls Completions,
 * which unquotes the words, replays those before the cursor to learn the options and operands in
 * force, and then picks the lists that fit. Matching runs on unquoted text, while Offer quotes
 * each candidate again, so Unquoted and ShellWord have to agree on what a backslash means.
 */
#include "cli/complete.h"

#include "catalogue/catalogue.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/names.h"

#include <algorithm>

namespace cli {

namespace {

using namespace std::string_view_literals;

// Candidates come out in this order; a lone "-" brings up all of them.
constexpr std::string_view Options[]
    = { "--batch"sv, "--decimal-mark"sv, "--help"sv, "--list"sv, "--version"sv, "--"sv };

struct Offer
{
    // Already quoted for the shell, in the order first offered.
    std::vector<std::string> Words;
    // Names seen, so that a name of several measures is offered once.
    void Add(std::string_view name)
    {
        std::string word = ShellWord(name);
        if (std::find(Words.begin(), Words.end(), word) == Words.end())
            Words.push_back(std::move(word));
    }
};

// Shares its signature with StartsPart so that OfferNames can loop over both; folded must already
// be case-folded.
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
void OfferNames(const std::vector<Names> &lists, std::string_view typed, Offer &offer)
{
    const std::string folded = FoldCase(typed);
    // The looser test runs over all lists only when the stricter one found nothing in any of them,
    // so part matches never mix with matches at a name's start.
    for (const auto fits : { StartsName, StartsPart }) {
        for (const Names names : lists)
            for (const std::string &name : names)
                if (fits(name, folded))
                    offer.Add(name);
        if (!offer.Words.empty())
            return;
    }
}

} // namespace

std::vector<std::string> Completions(std::size_t cursor, const std::vector<std::string_view> &words)
{
    std::vector<std::string> plain;
    for (const std::string_view word : words)
        plain.push_back(Unquoted(word));
    const std::string typed = cursor < plain.size() ? plain[cursor] : std::string();

    // What stands before the cursor: options and the operands so far.
    bool list = false, batch = false, optionsEnded = false, afterMark = false;
    std::vector<std::string> operands;
    // Word 0 is the command, and words after the cursor have no say.
    for (std::size_t i = 1; i < cursor && i < plain.size(); ++i) {
        const std::string &word = plain[i];
        // For the words --decimal-mark = , the flag goes true, stays true at the '=', and falls at
        // the comma, which is thus not taken for an operand. A word with a single dash, such as
        // -1, does count as an operand.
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
    // "--decimal-mark=," as one word, as zsh and fish keep it.
    if (!optionsEnded && typed.starts_with("--decimal-mark=")) {
        for (const std::string_view mark : { "."sv, ","sv }) {
            const std::string word = "--decimal-mark=" + std::string(mark);
            if (word.starts_with(typed))
                offer.Add(word);
        }
        return offer.Words;
    }
    // After a bare "--" this is skipped, and a word starting with '-' is matched against names
    // instead.
    if (!optionsEnded && typed.starts_with("-")) {
        for (const std::string_view option : Options)
            if (option.starts_with(typed))
                offer.Add(option);
        return offer.Words;
    }
    if (batch)
        return {};

    std::vector<Names> lists;
    if (operands.empty()) {
        lists.push_back(catalogue::Measures());
        OfferNames(lists, typed, offer);
        // FROM TO VALUE: the units of every measure, once the start typed is
        // no measure's.
        if (offer.Words.empty() && !list && !typed.empty()) {
            lists.clear();
            for (int m = 0; m < catalogue::MeasureCount(); ++m)
                lists.push_back(catalogue::Units(m));
            OfferNames(lists, typed, offer);
        }
        return offer.Words;
    }
    // --list takes one measure, and it is already there.
    if (list)
        return {};
    const NameMatch measure = MatchMeasure(operands[0]);
    // With a unique measure, one operand so far means FROM is being typed and two mean TO; a third
    // leaves lists empty, since VALUE has no candidates. An ambiguous measure offers nothing
    // either.
    if (measure.Unique() && operands.size() <= 2) {
        lists.push_back(catalogue::Units(measure.Indices[0]));
    } else if (measure.Indices.empty() && operands.size() == 1) {
        // FROM TO VALUE: TO comes from the measures that have FROM.
        for (int m = 0; m < catalogue::MeasureCount(); ++m)
            if (!MatchUnit(m, operands[0], false).Indices.empty())
                lists.push_back(catalogue::Units(m));
    }
    OfferNames(lists, typed, offer);
    return offer.Words;
}

int AnswerCompletion(const std::vector<std::string_view> &args, std::FILE *out, std::FILE *err)
{
    std::size_t cursor = 0;
    const std::string_view text = args.size() > 1 ? args[1] : "";
    // Four digits at most keep the sum below at 9999 or less, so it cannot overflow.
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != text.npos)
        return ExitUsage;
    for (const char c : text)
        cursor = cursor * 10 + static_cast<std::size_t>(c - '0');
    // A missing cursor argument has already returned as empty text, so args holds at least two
    // entries and begin() + 2 is valid.
    const std::vector<std::string_view> words(args.begin() + 2, args.end());
    catalogue::BuildCatalogue();
    for (const std::string &word : Completions(cursor, words))
        std::fprintf(out, "%s\n", word.c_str());
    return Finish(ExitSuccess, out, err);
}

std::string ShellWord(std::string_view text)
{
    std::string word;
    for (const char c : text) {
        // Plain char may be signed, and then a UTF-8 byte would be negative and fail the 0x80
        // test.
        const auto byte = static_cast<unsigned char>(c);
        // '=' only inside a word: at its start zsh would take it for a command's path.
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z')
            || (byte >= '0' && byte <= '9') || byte >= 0x80
            || std::string_view("-_.,+/%@").find(c) != std::string_view::npos
            || (c == '=' && !word.empty());
        if (!plain)
            word += '\\';
        word += c;
    }
    return word;
}

std::string Unquoted(std::string_view typed)
{
    std::string text;
    // The quote character now open, or 0 outside quotes. Quotes may open and close in mid-word,
    // and the pieces join: 'a'"b" gives ab.
    char quote = 0;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const char c = typed[i];
        // Between single quotes a backslash is an ordinary character.
        if (quote == '\'') {
            if (c == '\'')
                quote = 0;
            else
                text += c;
        } else if (quote == '"') {
            // Between double quotes a backslash escapes only the four characters listed: "a\$b"
            // gives a$b, but "a\b" keeps its backslash.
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
            // A backslash that ends the word has nothing to escape yet and is dropped.
            if (i + 1 < typed.size())
                text += typed[++i];
        } else {
            text += c;
        }
    }
    return text;
}

} // namespace cli
