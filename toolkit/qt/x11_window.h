// What an X11 window manager is told and asked beyond what Qt tells it. On
// any other platform, or without the xcb library at build time, every call
// does nothing and every question has the empty answer.
#pragma once

#include <QByteArray>
#include <QMargins>
#include <QString>

class QWidget;

namespace toolkit::qt::x11 {

// The program runs on an X server.
bool Active();

// A window manager that follows the EWMH conventions is running: its check
// window, named on the root window, exists.
bool WindowManagerRunning();

// What the title bar offers, as the Motif hints say it: every window moves
// and closes; Sizeable adds resizing and minimising (never maximising), a
// dialog frame has neither, nor a window menu (where some managers draw the
// window's icon).
enum class Frame { Sizeable, Dialog };
void SetFrame(QWidget *window, Frame frame);

// The frame the window manager will put around window, which must exist but
// need not be mapped yet: asked with _NET_REQUEST_FRAME_EXTENTS, answered in
// _NET_FRAME_EXTENTS, waited for at most 250 ms. Empty margins without a
// window manager that answers. In the window's own (device-independent)
// pixels.
QMargins RequestFrameExtents(QWidget *window);

} // namespace toolkit::qt::x11
