// The X server connection that Qt holds, the replies of its requests freed
// by their owner, and atoms by name: what the toolkit's window-manager
// requests (x11_window.cpp) and the desktop test's readers of what the
// server holds both stand on. Only with the xcb library at build time
// (ZINTARO_HAVE_XCB, from the zintaro_xcb target).
#pragma once

#if ZINTARO_HAVE_XCB
#include <QGuiApplication>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace toolkit::qt::xcb {

struct FreeReply
{
    void operator()(void *reply) const { std::free(reply); }
};
template <class Reply> using Owned = std::unique_ptr<Reply, FreeReply>;

// Qt's connection when it runs on an X server, nullptr otherwise.
inline xcb_connection_t *Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const auto *native = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return native ? native->connection() : nullptr;
}

// The atom of that name, XCB_ATOM_NONE when the server gives none.
inline xcb_atom_t Atom(xcb_connection_t *connection, const char *name)
{
    const auto cookie
        = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    const Owned<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

} // namespace toolkit::qt::xcb
#endif
