// The keyboard rules every backend follows: which key is an accelerator,
// which button it presses, and which keys press a focused button.
//
//   IsAccelerator({ U'c', .Alt = true })                   -> true
//   IsAccelerator({ U'q', .Control = true, .Alt = true })  -> false (AltGr: types "@")
//   AcceleratorOf("&Calculate") -> U'c'    AcceleratorOf("E&xit") -> U'x'
//   AcceleratorOf("Fish && chips") -> 0
#pragma once

#include <string>
#include <vector>

namespace toolkit {

// A key press as the shared code sees it: the character it types (0 for
// keys without one) and the modifiers held.
struct KeyChord
{
    char32_t Character = 0;
    bool Shift = false;
    bool Control = false;
    bool Alt = false;
};

// Alt with a printable character and without Ctrl: an accelerator. Ctrl+Alt
// is how Windows delivers AltGr, so it types its character instead. An
// accelerator is never typed into a box nor used to search a list, whether
// or not a button takes it.
bool IsAccelerator(const KeyChord &key);

// The lower-case letter after the caption's single '&', 0 when none.
char32_t AcceleratorOf(const std::string &caption);

// A button the accelerator may press: its caption, and whether it is
// enabled and shown (a disabled button's letter does nothing).
struct AcceleratorCandidate
{
    std::string Caption;
    bool Active = true;
};

// The position of the button the accelerator presses, -1 for none: the first
// active one whose letter matches, case aside. The press happens at once,
// before the next key is taken.
int AcceleratorTarget(const std::vector<AcceleratorCandidate> &buttons, const KeyChord &key);

// Enter (without modifiers) and Space press the focused button.
bool PressesFocusedButton(const KeyChord &key);

// How the focus came into an edit box; every way but a left-button click
// selects its whole text. Coming back to its window is not entering it.
enum class EntryCause { Keyboard, Program, LeftClick, WindowReturn };
bool SelectsAllOnEntry(EntryCause cause);

} // namespace toolkit
