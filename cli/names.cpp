#include "cli/names.h"

#include "catalogue/catalogue.h"
#include "cli/name_rule.h"

#include <functional>
#include <optional>

namespace cli {

const char *const NameRule = NameRuleText;

namespace {

// Digits only, so that a name can never be taken for an index.
std::optional<int> IndexText(std::string_view text, int last)
{
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > last)
        return std::nullopt;
    return value;
}

std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A part and, when it holds commas, each of its pieces.
void AddPart(std::string_view part, std::vector<std::string_view> &parts)
{
    part = Trimmed(part);
    if (part.empty())
        return;
    parts.push_back(part);
    if (part.find(',') == std::string_view::npos)
        return;
    for (std::size_t from = 0; from <= part.size();) {
        const auto comma = std::min(part.find(',', from), part.size());
        const std::string_view piece = Trimmed(part.substr(from, comma - from));
        if (!piece.empty())
            parts.push_back(piece);
        from = comma + 1;
    }
}

using Fits = std::function<bool(std::string_view name)>;

// The names of a list that one form fits.
std::vector<int> Fitting(const std::string *names, int last, const Fits &fits)
{
    std::vector<int> found;
    for (int i = 0; i <= last; ++i)
        if (fits(names[i]))
            found.push_back(i);
    return found;
}

NameMatch Match(const std::string *names, int last, std::string_view text, bool takeIndex)
{
    // An empty text would be the start of every name: it names none.
    if (text.empty())
        return {};
    auto exact = Fitting(names, last, [&](std::string_view name) { return name == text; });
    if (!exact.empty())
        return { std::move(exact) };
    if (takeIndex)
        if (const auto index = IndexText(text, last))
            return { { *index } };

    const std::string folded = FoldCase(text);
    const Fits forms[] = {
        [&](std::string_view name) { return FoldCase(name) == folded; },
        [&](std::string_view name) {
            for (const std::string_view part : NameParts(name))
                if (FoldCase(part) == folded)
                    return true;
            return false;
        },
        [&](std::string_view name) { return FoldCase(name).starts_with(folded); },
    };
    for (const Fits &form : forms) {
        auto found = Fitting(names, last, form);
        if (!found.empty())
            return { std::move(found) };
    }
    return {};
}

} // namespace

std::string FoldCase(std::string_view text)
{
    std::string folded(text);
    for (std::size_t i = 0; i < folded.size(); ++i) {
        auto byte = static_cast<unsigned char>(folded[i]);
        if (byte >= 'A' && byte <= 'Z') {
            folded[i] = static_cast<char>(byte + ('a' - 'A'));
            continue;
        }
        // The capitals U+0400..U+042F are D0 80..D0 AF in UTF-8: U+0410..U+041F
        // fold to D0 B0..D0 BF, U+0420..U+042F to D1 80..D1 8F, and
        // U+0400..U+040F (Ё among them) to D1 90..D1 9F.
        if (byte != 0xD0 || i + 1 == folded.size())
            continue;
        const auto next = static_cast<unsigned char>(folded[i + 1]);
        if (next < 0x80 || next > 0xBF)
            continue; // no sequence: the next byte is a character of its own
        if (next >= 0x90 && next <= 0x9F) {
            folded[i + 1] = static_cast<char>(next + 0x20);
        } else if (next >= 0xA0 && next <= 0xAF) {
            folded[i] = static_cast<char>(0xD1);
            folded[i + 1] = static_cast<char>(next - 0x20);
        } else if (next >= 0x80 && next <= 0x8F) {
            folded[i] = static_cast<char>(0xD1);
            folded[i + 1] = static_cast<char>(next + 0x10);
        }
        ++i;
    }
    return folded;
}

std::vector<std::string_view> NameParts(std::string_view name)
{
    std::vector<std::string_view> parts;
    const auto firstBracket = name.find_first_of("[{");
    // A name without brackets is all words before one: "barrel, bulk" is
    // known by "barrel" and "bulk" too.
    AddPart(name.substr(0, firstBracket), parts);
    if (firstBracket == std::string_view::npos)
        return parts;
    for (std::size_t open = firstBracket; open != std::string_view::npos;
         open = name.find_first_of("[{", open + 1)) {
        const char closer = name[open] == '[' ? ']' : '}';
        const auto close = name.find(closer, open + 1);
        if (close == std::string_view::npos)
            break;
        AddPart(name.substr(open + 1, close - open - 1), parts);
        open = close;
    }
    return parts;
}

NameMatch MatchMeasure(std::string_view text)
{
    return Match(
        catalogue::MeasureNames, catalogue::LastIndex[catalogue::MeasureSlots], text, true);
}

NameMatch MatchUnit(int measure, std::string_view text, bool takeIndex)
{
    return Match(catalogue::UnitNames[measure], catalogue::LastIndex[measure], text, takeIndex);
}

} // namespace cli
