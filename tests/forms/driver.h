// The user's hands on the forms, the same on every backend: the suite
// (forms_test.cpp) says what the forms do; each backend's driver (qt/,
// win32/, dom/) turns these calls into its window system's own input. Keys
// and characters go to the control that has the focus.
#pragma once

#include "toolkit/control.h"
#include "toolkit/drop_down_list.h"
#include "toolkit/edit_box.h"
#include "toolkit/window.h"

#include <functional>
#include <string>

namespace forms {

enum Modifier : unsigned { NoModifier = 0, Shift = 1, Ctrl = 2, Alt = 4 };

enum class Key { Enter, KeypadEnter, Tab, Space, Backspace, Escape, Up, Down, F1, F4, Shift };

// A message box as it showed while it was up.
struct MessageSeen
{
    std::string Text, Caption;
    bool Stop = false; // the error icon
    bool OkOnly = false; // one button, OK
    std::string Owner; // the name of the window it is shown over, "" for none of them
    bool FormsBlocked = false; // no window took input meanwhile
};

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
    // The text the box shows selected.
    virtual std::string SelectedText(toolkit::EditBox &box) = 0;
    // Until StopAnswering: each message box that comes up is read, `seen`
    // runs inside its loop, and OK answers it; any other modal window (the
    // About box) is closed by its close box, `other` running first with its
    // caption.
    virtual void AnswerBoxes(std::function<void(const MessageSeen &)> seen,
        std::function<void(const std::string &caption)> other)
        = 0;
    virtual void StopAnswering() = 0;
    // Lets the window system deliver what is queued.
    virtual void Settle() = 0;

    // The pointer moved onto the middle of the control and left at rest;
    // back once the window system has delivered the move. Each call is a
    // move: where the window system would see none, the pointer goes a
    // pixel off the middle.
    virtual void RestPointer(toolkit::Control &control) = 0;
    // Whether the pointer, where it rests, shows the hand of a link.
    virtual bool PointerIsHand() = 0;
    // The text of the hint window showing now, "" for none.
    virtual std::string ShownHint() = 0;
    // Runs the window system until `done` holds or a timer of its own,
    // started at the call, fires after `milliseconds`: whether `done` held
    // by then. `start` runs once that timer is running. The timer is of the
    // kind the hints are timed with, and the window system fires timers in
    // the order they are due however late it runs: a hint whose pause began
    // before the call and ends within `milliseconds` of it is up by then,
    // and one whose pause `start` began, longer than `milliseconds`, is not.
    virtual bool WaitFor(const std::function<bool()> &done, int milliseconds,
        const std::function<void()> &start = {})
        = 0;
};

// The driver of the backend this suite is built with.
Driver &TheDriver();

} // namespace forms
