// The Qt backend's parts of the application as a whole.
#pragma once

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
