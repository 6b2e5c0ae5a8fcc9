/*
 * Finds the item a typed letter moves to by comparing it with each item's decoded first character,
 * both with ASCII capitals lowered.
 */
#include "toolkit/list_steps.h"

namespace toolkit {

namespace {

// The first character of a UTF-8 text, ASCII letters in lower case.
char32_t FirstCharacter(const std::string &text)
{
    if (text.empty())
        return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80)
        return lead >= 'A' && lead <= 'Z' ? static_cast<char32_t>(lead - 'A' + 'a') : lead;
    // The lead byte gives the number of continuation bytes and the mask for its own bits: C3 A9
    // has one, so 3 << 6 | 0x29 = 0xE9.
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    auto code = static_cast<char32_t>(lead & (0x3F >> extra));
    for (int i = 1; i <= extra && static_cast<std::size_t>(i) < text.size(); ++i)
        code = (code << 6)
            | static_cast<char32_t>(
                static_cast<unsigned char>(text[static_cast<std::size_t>(i)]) & 0x3F);
    return code;
}

} // namespace

int LetterStep(int count, int shown, char32_t letter, const std::function<std::string(int)> &item)
{
    if (count <= 0 || letter == 0)
        return -1;
    const char32_t wanted = letter >= U'A' && letter <= U'Z' ? letter - U'A' + U'a' : letter;
    // With nothing valid shown, -1 makes the first step land on item 0.
    const int from = shown < 0 || shown >= count ? -1 : shown;
    // The last step, count, comes back to the shown item itself, so a sole match there ends in -1.
    for (int step = 1; step <= count; ++step) {
        const int index = (from + step + count) % count;
        if (FirstCharacter(item(index)) == wanted)
            return index == shown ? -1 : index;
    }
    return -1;
}

} // namespace toolkit
