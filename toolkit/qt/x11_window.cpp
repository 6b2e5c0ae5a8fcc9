/*
 * Talks to the X server directly for what concerns the window manager: whether one is running,
 * which frame it should give a window, and how wide that frame is. Requests go over the shared xcb
 * connection, and window properties carry the answers back. With no connection the functions
 * return false or null margins, or do nothing. Asking for the frame's extents is the one call that
 * polls, so it can hold up its caller for about a quarter of a second.
 */
#include "toolkit/qt/x11_window.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#if ZINTARO_HAVE_XCB
#include "toolkit/qt/xcb.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#endif

namespace toolkit::qt::x11 {

#if ZINTARO_HAVE_XCB

namespace {

using xcb::Atom;
using xcb::Connection;
using xcb::Owned;

xcb_window_t Root(xcb_connection_t *connection)
{
    // The iterator starts at the first screen, so this is that screen's root whichever screen a
    // window is on.
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

xcb_window_t Native(QWidget *window)
{
    // winId() creates the native window if there is none yet, which lets a widget be handled here
    // before it is first shown.
    return window ? static_cast<xcb_window_t>(window->window()->winId())
                  : xcb_window_t(XCB_WINDOW_NONE);
}

Owned<xcb_get_property_reply_t> GetProperty(
    xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property, uint32_t longs)
{
    // The length counts 32-bit units, so 4 asks for up to 16 bytes. The first 0 keeps the property
    // on the window after the read.
    const auto cookie
        = xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, longs);
    // Waits for the server. With no error pointer passed, a failure such as a destroyed window
    // shows only as a null reply, which callers must test for.
    return Owned<xcb_get_property_reply_t>(xcb_get_property_reply(connection, cookie, nullptr));
}

// The first 32-bit item of a window property, when it has one.
bool FirstCardinal(
    xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property, uint32_t &value)
{
    const auto reply = GetProperty(connection, window, property, 1);
    // A property that does not exist still gets a reply, with format 0 and no data, so testing the
    // pointer alone is not enough.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return false;
    std::memcpy(&value, xcb_get_property_value(reply.get()), 4);
    return true;
}

bool Supported(xcb_connection_t *connection, const char *name)
{
    const xcb_atom_t wanted = Atom(connection, name);
    const auto reply
        = GetProperty(connection, Root(connection), Atom(connection, "_NET_SUPPORTED"), 4096);
    if (!reply || reply->format != 32)
        return false;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    // The length is in bytes and an atom takes four: 40 bytes are ten atoms.
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i)
        if (atoms[i] == wanted)
            return true;
    return false;
}

} // namespace

bool Active()
{
    return Connection() != nullptr;
}

bool WindowManagerRunning()
{
    xcb_connection_t *connection = Connection();
    if (!connection)
        return false;
    const xcb_atom_t check = Atom(connection, "_NET_SUPPORTING_WM_CHECK");
    // Both reads store here. The && makes sure the first has filled it, and the second receives
    // the window by value before overwriting it.
    uint32_t window = 0;
    // A manager that has gone leaves the name behind, but not the window.
    return FirstCardinal(connection, Root(connection), check, window) && window != 0
        && FirstCardinal(connection, window, check, window);
}

void SetFrame(QWidget *window, Frame frame)
{
    xcb_connection_t *connection = Connection();
    if (!connection)
        return;
    enum : uint32_t {
        HasFunctions = 1,
        HasDecorations = 2,
        FunctionResize = 2,
        FunctionMove = 4,
        FunctionMinimize = 8,
        FunctionClose = 32,
        DecorationBorder = 2,
        DecorationResizeHandle = 4,
        DecorationTitle = 8,
        DecorationMenu = 16,
        DecorationMinimize = 32,
    };
    const bool sizeable = frame == Frame::Sizeable;
    // In order: which fields count, functions, decorations, and two unused fields. A sizeable
    // window gets functions 4 + 32 + 2 + 8 = 46 and decorations 2 + 8 + 4 + 16 + 32 = 62; a dialog
    // gets 36 and 10.
    const uint32_t hints[5] = {
        HasFunctions | HasDecorations,
        FunctionMove | FunctionClose | (sizeable ? FunctionResize | FunctionMinimize : 0),
        DecorationBorder | DecorationTitle
            | (sizeable ? DecorationResizeHandle | DecorationMenu | DecorationMinimize : 0),
        0,
        0,
    };
    const xcb_atom_t motif = Atom(connection, "_MOTIF_WM_HINTS");
    xcb_change_property(
        connection, XCB_PROP_MODE_REPLACE, Native(window), motif, motif, 32, 5, hints);
    // xcb only queues requests; without the flush the hints could stay in the buffer.
    xcb_flush(connection);
}

QMargins RequestFrameExtents(QWidget *window)
{
    xcb_connection_t *connection = Connection();
    // A manager that does not support the request would never answer, and the loop below would
    // wait out its whole deadline.
    if (!connection || !WindowManagerRunning()
        || !Supported(connection, "_NET_REQUEST_FRAME_EXTENTS"))
        return {};
    const xcb_window_t native = Native(window);
    const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    xcb_client_message_event_t request = {};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = native;
    request.type = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    // Client messages for the window manager go to the root window with these two masks; the
    // window concerned is named inside the event.
    xcb_send_event(connection, 0, Root(connection),
        XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
        reinterpret_cast<const char *>(&request));
    xcb_flush(connection);
    // The answer is a property of the window; Qt's connection reads the
    // events, so look at the property until it is there.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(250);
    while (true) {
        // The property is read before the clock is checked, so there is at least one look, and
        // extents already present end the wait at once.
        const auto reply = GetProperty(connection, native, extents, 4);
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) == 16) {
            uint32_t sides[4]; // left, right, top, bottom
            std::memcpy(sides, xcb_get_property_value(reply.get()), sizeof sides);
            // X counts device pixels and Qt logical ones: at a ratio of 2, a border of 8 becomes
            // 4.
            const qreal ratio = window->window()->devicePixelRatioF();
            const auto scaled = [ratio](uint32_t pixels) { return qRound(pixels / ratio); };
            // QMargins takes left, top, right, bottom, hence the changed order: sides of 4, 4, 23,
            // 4 at ratio 1 become QMargins(4, 23, 4, 4).
            return QMargins(scaled(sides[0]), scaled(sides[2]), scaled(sides[1]), scaled(sides[3]));
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return {};
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

#else

// Built without xcb, these give the same answers as a missing connection, so callers need no
// conditional code.
bool Active()
{
    return false;
}

bool WindowManagerRunning()
{
    return false;
}

void SetFrame(QWidget *, Frame) { }

QMargins RequestFrameExtents(QWidget *)
{
    return {};
}

#endif

} // namespace toolkit::qt::x11
