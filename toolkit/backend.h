// What a backend (qt/, win32/, dom/) gives the shared toolkit code, beside
// the controls' own methods (control.h and one header per control), which
// each backend implements over its native widgets.
//
// The split: the files directly in toolkit/ decide every behaviour that is
// the same on all systems (keys.h, list_steps.h, hint_machine.h, layout.h,
// button_face.h, modal_result.h, and the application title and address
// opener of application.cpp); a backend only makes native controls, sets
// and reads their text and state, paints what button_face.h asks for, and
// turns native events into calls of the shared code:
//
//   native key press        -> keys.h (accelerator? Enter/Space on a button?)
//   letter on a closed list -> list_steps.h (which item, raise OnSelect?)
//   pointer, key, button    -> HintMachine (hint_machine.h)
//   a label's text or font  -> FittedLabelBounds (layout.h)
//   a first showing         -> CentredTopLeft (layout.h)
//   a picture button paint  -> PaintPictureButton (button_face.h)
#pragma once

#include "toolkit/control.h"

#include <string>

namespace toolkit::backend {

// The name the desktop shows for the program as a whole (its task-bar
// button); called by SetApplicationTitle.
void ShowApplicationTitle(const std::string &title);

// Hands the address to the desktop's handler as one argument, never through
// a shell; called by OpenAddress unless a test replaced the opener.
void OpenWithDesktop(const std::string &address);

// The control's hint text changed (Control::SetHint has stored it): tell
// the system's accessibility and hover tracking where they need it.
void HintChanged(Control &control);

// The primary screen in the units the backend places windows in.
Rect PrimaryScreen();

// The hint window and its one timer, driven by the shared HintMachine.
// StartHintTimer replaces a running timer; when it fires the backend calls
// Hints().TimerFired().
void StartHintTimer(int milliseconds);
void StopHintTimer();
// Shows the target's hint text just below the pointer, whole, in the
// system's tool-tip colours; false when the target can show none now (gone
// or hidden).
bool ShowHintWindow(const void *target);
void HideHintWindow();

} // namespace toolkit::backend
