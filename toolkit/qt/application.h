// The Qt backend's parts of the application as a whole.
#pragma once

#include <QByteArray>

#include <thread>

namespace toolkit::qt {

// Reads the desktop's font configuration on a thread of its own from
// construction on, so that the reading overlaps the connection to the window
// system instead of holding up the first text. Construct it before the
// application object and Finish() it before any font is asked for: a reader
// that is still at work when a font is needed makes the font configuration
// read a second time. The destructor finishes too.
class FontConfigurationReader
{
public:
    FontConfigurationReader();
    ~FontConfigurationReader();
    FontConfigurationReader(const FontConfigurationReader &) = delete;
    FontConfigurationReader &operator=(const FontConfigurationReader &) = delete;

    // Waits until the configuration has been read; again is harmless.
    void Finish();

private:
    std::thread Reader;
};

// The window system the program asks Qt for: X11 ("xcb") on a Wayland
// desktop that also offers X11, unless the user has chosen with
// QT_QPA_PLATFORM; otherwise none (empty), and Qt chooses. On Wayland the
// windows cannot be centred, the title bar is Qt's own whatever a window
// asks for, and the software renderer set up for it doubles the memory.
//   ("", "wayland-0", ":0") -> "xcb"    ("", "wayland-0", "") -> ""
//   ("wayland", "wayland-0", ":0") -> "" (the user's choice stands)
QByteArray ChosenWindowSystem(const QByteArray &qpaPlatform, const QByteArray &waylandDisplay,
    const QByteArray &sessionType, const QByteArray &display);

// Puts that choice in QT_QPA_PLATFORM for the application object to read,
// from construction until Finish() (or destruction), so that programs the
// desktop opener starts later make their own choice.
class WindowSystemChoice
{
public:
    WindowSystemChoice();
    ~WindowSystemChoice();
    WindowSystemChoice(const WindowSystemChoice &) = delete;
    WindowSystemChoice &operator=(const WindowSystemChoice &) = delete;
    void Finish();

private:
    bool Chosen = false;
};

// Asks for the fonts the windows were designed with by their names and lets
// a missing one fall back to a metric-compatible family ("Arial" and
// "MS Sans Serif" to Liberation Sans).
void SubstituteDesignFonts();

// Application-wide look and behaviour: Qt's classic Windows style, drop-down
// lists open below themselves with their set number of visible items,
// accelerator letters are always underlined, and windows meet the desktop
// as desktop.h says.
void UseWindowsBehaviour();

} // namespace toolkit::qt
