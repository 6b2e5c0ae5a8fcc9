// The user's hands on the forms, the same on every backend: the suite
// (forms_test.cpp) says what the forms do; each backend's driver (qt/,
// win32/) turns these calls into its window system's own input. Keys and
// characters go to the control that has the focus.
#pragma once

#include "toolkit/control.h"
#include "toolkit/drop_down_list.h"
#include "toolkit/edit_box.h"
#include "toolkit/window.h"

#include <functional>
#include <string>

namespace forms {

enum Modifier : unsigned { NoModifier = 0, Shift = 1, Ctrl = 2, Alt = 4 };

enum class Key { Enter, Tab, Space, Backspace, Escape, Up, Down, F4 };

class Driver
{
public:
    virtual ~Driver() = default;

    // Shows the window and makes it active, as its first showing does.
    virtual void Show(toolkit::Window &window) = 0;
    // A key without a character of its own, pressed and released.
    virtual void Press(Key key, unsigned modifiers = NoModifier) = 0;
    // The key that types `character`, with modifiers held: Alt makes it an
    // accelerator, Ctrl+Alt is AltGr.
    virtual void Type(char32_t character, unsigned modifiers = NoModifier) = 0;
    // The left button pressed and released over the control.
    virtual void Click(toolkit::Control &control) = 0;
    // The list opened with the mouse and the item at `index` clicked in it.
    virtual void Pick(toolkit::DropDownList &list, int index) = 0;
    // The desktop's paste of `text` into the focused box, over its selection.
    virtual void Paste(const std::string &text) = 0;
    // The name of the control that has the keyboard focus, "" for none.
    virtual std::string FocusName() = 0;
    // Whether the box shows a text cursor or selection as the focused one.
    virtual bool ShowsFocusMark(toolkit::Control &control) = 0;
    // Runs `action` once the next modal box (of the toolkit or a message
    // box) is up, inside its loop.
    virtual void WhenModal(std::function<void()> action) = 0;
    // Lets the window system deliver what is queued.
    virtual void Settle() = 0;
};

// The driver of the backend this suite is built with.
Driver &TheDriver();

} // namespace forms
