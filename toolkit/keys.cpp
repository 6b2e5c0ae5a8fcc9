/*
 * Decides what a key press means for buttons and edit boxes, from plain values and with no state
 * kept. AcceleratorTarget compares the typed character with each active caption's letter, both
 * passed through Lower, which folds ASCII letters only.
 */
#include "toolkit/keys.h"

namespace toolkit {

namespace {

char32_t Lower(char32_t c)
{
    return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c;
}

} // namespace

bool IsAccelerator(const KeyChord &key)
{
    return key.Alt && !key.Control && key.Character > U' ' && key.Character != 0x7F;
}

char32_t AcceleratorOf(const std::string &caption)
{
    // The bound i + 1 skips a trailing '&' and copes with an empty caption, where size() - 1 would
    // wrap around.
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&')
            continue;
        if (caption[i + 1] == '&') {
            ++i; // "&&" is an ampersand shown
            continue;
        }
        return Lower(static_cast<unsigned char>(caption[i + 1]));
    }
    return 0;
}

int AcceleratorTarget(const std::vector<AcceleratorCandidate> &buttons, const KeyChord &key)
{
    if (!IsAccelerator(key))
        return -1;
    // Never 0 here, since IsAccelerator wants a character above space, so captions without a
    // letter cannot match.
    const char32_t wanted = Lower(key.Character);
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].Active && AcceleratorOf(buttons[i].Caption) == wanted)
            return static_cast<int>(i);
    return -1;
}

bool PressesFocusedButton(const KeyChord &key)
{
    if (key.Control || key.Alt)
        return false;
    return key.Character == U' ' || (key.Character == U'\r' && !key.Shift);
}

bool SelectsAllOnEntry(EntryCause cause)
{
    return cause == EntryCause::Keyboard || cause == EntryCause::Program;
}

} // namespace toolkit
