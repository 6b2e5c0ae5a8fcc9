// The window tests run on the offscreen platform (their CTest environment
// says so) unless ZINTARO_TEST_PLATFORM names another one: "xcb" runs the same
// tests on a real X server, under whatever window manager it has. Set before
// main(), so before the application object reads it.
#include <QByteArray>
#include <QtGlobal>

namespace {

const bool PlatformChosen = [] {
    const QByteArray chosen = qgetenv("ZINTARO_TEST_PLATFORM");
    if (!chosen.isEmpty())
        qputenv("QT_QPA_PLATFORM", chosen);
    return true;
}();

} // namespace
