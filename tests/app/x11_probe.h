// What the window tests read back from the X server: a window's properties
// as the window manager sees them and the server's keyboard focus. Off X11,
// or without the xcb library at build time, every answer is empty.
#pragma once

#include <QByteArray>

class QWidget;

namespace apptest::x11 {

// A property of window as stored: its 8- or 32-bit items in the server's
// byte order, empty when it is not set.
QByteArray Property(QWidget *window, const char *name);
// The window WM_TRANSIENT_FOR names, 0 when none.
unsigned TransientFor(QWidget *window);
// The window that has the X server's keyboard focus, 0 when none.
unsigned InputFocus();

} // namespace apptest::x11
