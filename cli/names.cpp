#include "cli/names.h"

#include "catalogue/catalogue.h"
#include "cli/name_rule.h"

#include <functional>
#include <optional>

namespace cli {

const char *const NameRule = NameRuleText;

namespace {

// Digits only, so that a name can never be taken for an index. Leading
// zeros count for nothing, as in a batch line; a value past the last index
// stays past it however many digits follow, so no length wraps into range.
std::optional<int> IndexText(std::string_view text, std::size_t count)
{
    if (text.empty())
        return std::nullopt;
    std::size_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        if (value < count)
            value = value * 10 + static_cast<std::size_t>(c - '0');
    }
    if (value >= count)
        return std::nullopt;
    return static_cast<int>(value);
}

std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A part and, when it holds commas, each of its pieces.
template <class Visit> void VisitPart(std::string_view part, Visit &visit)
{
    part = Trimmed(part);
    if (part.empty())
        return;
    visit(part);
    if (part.find(',') == std::string_view::npos)
        return;
    for (std::size_t from = 0; from <= part.size();) {
        const auto comma = std::min(part.find(',', from), part.size());
        const std::string_view piece = Trimmed(part.substr(from, comma - from));
        if (!piece.empty())
            visit(piece);
        from = comma + 1;
    }
}

template <class Visit> void VisitParts(std::string_view name, Visit visit)
{
    const auto firstBracket = name.find_first_of("[{");
    // A name without brackets is all words before one: "barrel, bulk" is
    // known by "barrel" and "bulk" too.
    VisitPart(name.substr(0, firstBracket), visit);
    if (firstBracket == std::string_view::npos)
        return;
    for (std::size_t open = firstBracket; open != std::string_view::npos;
         open = name.find_first_of("[{", open + 1)) {
        const char closer = name[open] == '[' ? ']' : '}';
        const auto close = name.find(closer, open + 1);
        if (close == std::string_view::npos)
            break;
        VisitPart(name.substr(open + 1, close - open - 1), visit);
        open = close;
    }
}

// The lower case of the character at text[i], in *folded: one byte, or two
// for a Cyrillic letter in UTF-8. The capitals U+0400..U+042F are D0 80..D0 AF:
// U+0410..U+041F fold to D0 B0..D0 BF, U+0420..U+042F to D1 80..D1 8F, and
// U+0400..U+040F (Ё among them) to D1 90..D1 9F.
std::size_t FoldAt(std::string_view text, std::size_t i, unsigned char (&folded)[2])
{
    const auto byte = static_cast<unsigned char>(text[i]);
    folded[0] = byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
    if (byte != 0xD0 || i + 1 == text.size())
        return 1;
    const auto next = static_cast<unsigned char>(text[i + 1]);
    if (next < 0x80 || next > 0xBF)
        return 1; // no sequence: the next byte is a character of its own
    folded[1] = next;
    if (next >= 0x90 && next <= 0x9F) {
        folded[1] = static_cast<unsigned char>(next + 0x20);
    } else if (next >= 0xA0 && next <= 0xAF) {
        folded[0] = 0xD1;
        folded[1] = static_cast<unsigned char>(next - 0x20);
    } else if (next <= 0x8F) {
        folded[0] = 0xD1;
        folded[1] = static_cast<unsigned char>(next + 0x10);
    }
    return 2;
}

using Fits = std::function<bool(std::string_view name)>;

// The names of a list that one form fits.
std::vector<int> Fitting(Names names, const Fits &fits)
{
    std::vector<int> found;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (fits(names[i]))
            found.push_back(static_cast<int>(i));
    return found;
}

NameMatch Match(Names names, std::string_view text, bool takeIndex)
{
    // An empty text would be the start of every name: it names none.
    if (text.empty())
        return {};
    auto exact = Fitting(names, [&](std::string_view name) { return name == text; });
    if (!exact.empty())
        return { std::move(exact) };
    if (takeIndex)
        if (const auto index = IndexText(text, names.size()))
            return { { *index } };

    const std::string folded = FoldCase(text);
    const auto same = [&](std::string_view name) {
        return name.size() == folded.size() && FoldedStartsWith(name, folded);
    };
    const Fits forms[] = {
        same,
        [&](std::string_view name) {
            bool fits = false;
            VisitParts(name, [&](std::string_view part) { fits = fits || same(part); });
            return fits;
        },
        [&](std::string_view name) { return FoldedStartsWith(name, folded); },
    };
    for (const Fits &form : forms) {
        auto found = Fitting(names, form);
        if (!found.empty())
            return { std::move(found) };
    }
    return {};
}

} // namespace

std::string FoldCase(std::string_view text)
{
    std::string folded;
    folded.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        unsigned char character[2];
        const std::size_t size = FoldAt(text, i, character);
        folded.append(reinterpret_cast<const char *>(character), size);
        i += size;
    }
    return folded;
}

bool FoldedStartsWith(std::string_view text, std::string_view folded)
{
    if (text.size() < folded.size())
        return false;
    for (std::size_t i = 0; i < folded.size();) {
        unsigned char character[2];
        const std::size_t size = FoldAt(text, i, character);
        // A start typed so far may end inside a character.
        for (std::size_t k = 0; k < size && i + k < folded.size(); ++k)
            if (character[k] != static_cast<unsigned char>(folded[i + k]))
                return false;
        i += size;
    }
    return true;
}

std::vector<std::string_view> NameParts(std::string_view name)
{
    std::vector<std::string_view> parts;
    VisitParts(name, [&](std::string_view part) { parts.push_back(part); });
    return parts;
}

// Built by appending: GCC 12 at -O3 takes the chain of operator+ on a
// temporary for an overlapping copy (-Wrestrict) that cannot happen.
std::string Quoted(std::string_view text)
{
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '\'';
    quoted += text;
    quoted += '\'';
    return quoted;
}

NameMatch MatchMeasure(std::string_view text)
{
    return Match(catalogue::Measures(), text, true);
}

NameMatch MatchUnit(int measure, std::string_view text, bool takeIndex)
{
    return Match(catalogue::Units(measure), text, takeIndex);
}

} // namespace cli
