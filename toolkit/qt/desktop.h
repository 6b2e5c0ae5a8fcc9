// How the program's windows meet the desktop's window manager: what a window
// asks for when it is shown, where its frame goes, and how a modal box hands
// the keyboard back.
//
//   MoveFrameTo(form, centre);  // the outer window's top left at centre, frame
//                               // included, also before the first showing
//   RunModal(box);              // over the active window; that window active
//                               // again once the box is closed
#pragma once

#include <QMargins>
#include <QPoint>

class QDialog;
class QWidget;

namespace toolkit::qt {

// Every window shown from now on asks the window manager for what its kind
// offers: a dialog a fixed frame with the close box only, owned by the window
// it is shown over; a main window the application title as its task-bar
// text. Once is enough; again is harmless.
void IntegrateWithDesktop();

// The frame around window: what the platform knows, or, before the window
// is first mapped on X11, what the window manager answers when asked.
// Failing both, a dialog takes the frame of the window it is shown over.
// Empty when nobody can tell (no window manager, no frame).
QMargins FrameMargins(QWidget *window);

// Puts window's frame's top left at topLeft; before the first showing the
// platform may place the client area instead, and that is allowed for.
void MoveFrameTo(QWidget *window, QPoint topLeft, const QMargins &frame);

// Shows dialog modally over the window that is active now (its owner when
// it has no parent), and makes that window active again when the dialog has
// closed: without a window manager nobody else would give it the keyboard
// back. Returns the dialog's result.
int RunModal(QDialog &dialog);

} // namespace toolkit::qt
