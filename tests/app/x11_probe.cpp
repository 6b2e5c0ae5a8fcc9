/*
 * Asks the X server directly for window properties and the keyboard focus, sending each request
 * and waiting for its reply before returning. Property and TransientFor both go through Read, and
 * a null connection, an absent atom or a missing reply ends in an empty or zero answer. Without
 * ZINTARO_HAVE_XCB the same functions are built as stubs with that answer, so callers compile
 * either way.
 */
#include "tests/app/x11_probe.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#if ZINTARO_HAVE_XCB
#include "toolkit/qt/xcb.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#endif

namespace apptest::x11 {

#if ZINTARO_HAVE_XCB

namespace {

using toolkit::qt::xcb::Atom;
using toolkit::qt::xcb::Connection;
using toolkit::qt::xcb::Owned;

Owned<xcb_get_property_reply_t> Read(
    xcb_connection_t *connection, QWidget *window, xcb_atom_t property)
{
    // A child widget may be passed, since its top-level window is the one queried; winId() creates
    // the native window if there is none yet.
    const auto native = static_cast<xcb_window_t>(window->window()->winId());
    // The length counts 32-bit units, so at most 16384 bytes come back.
    const auto cookie
        = xcb_get_property(connection, 0, native, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096);
    return Owned<xcb_get_property_reply_t>(xcb_get_property_reply(connection, cookie, nullptr));
}

} // namespace

QByteArray Property(QWidget *window, const char *name)
{
    xcb_connection_t *connection = Connection();
    if (!connection)
        return {};
    const xcb_atom_t atom = Atom(connection, name);
    const auto reply = atom != XCB_ATOM_NONE ? Read(connection, window, atom) : nullptr;
    if (!reply || reply->format == 0)
        return {};
    return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())),
        xcb_get_property_value_length(reply.get()));
}

unsigned TransientFor(QWidget *window)
{
    xcb_connection_t *connection = Connection();
    const auto reply = connection ? Read(connection, window, XCB_ATOM_WM_TRANSIENT_FOR) : nullptr;
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return 0;
    uint32_t owner = 0;
    std::memcpy(&owner, xcb_get_property_value(reply.get()), 4);
    return owner;
}

unsigned InputFocus()
{
    xcb_connection_t *connection = Connection();
    if (!connection)
        return 0;
    const Owned<xcb_get_input_focus_reply_t> reply(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    // The values 0 (none) and 1 (pointer root) are not windows.
    return reply && reply->focus > XCB_INPUT_FOCUS_POINTER_ROOT ? reply->focus : 0;
}

#else

QByteArray Property(QWidget *, const char *)
{
    return {};
}

unsigned TransientFor(QWidget *)
{
    return 0;
}

unsigned InputFocus()
{
    return 0;
}

#endif

} // namespace apptest::x11
