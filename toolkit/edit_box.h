// A single-line edit box:
// - entering it other than by a left-button click (Tab, Shift+Tab, an
//   accelerator, the program moving the focus) selects its whole text;
// - its selection is not drawn while it has no focus.
// OnChange is its text-change event: only the user's edits raise it.
#pragma once

#include "toolkit/control.h"
#include "toolkit/key_press.h"

#include <functional>

namespace toolkit {

class EditBox : public Control
{
public:
    EditBox(Control &parent, const char *name);

    // The text is shown from its first character.
    void SetText(const std::string &text);
    std::string Text() const;
    void SetReadOnly(bool readOnly);
    void SetBackground(const Paint &paint);
    // Selects the whole text without moving the focus.
    void SelectAll();

    std::function<void()> OnChange;
    KeyPressHandler OnKeyPress;
};

} // namespace toolkit
