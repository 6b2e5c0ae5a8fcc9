// What belongs to the application as a whole rather than to one window.
#pragma once

#include <QString>

#include <functional>

namespace toolkit {

// The title: the caption of the default error report and the name the
// desktop shows for the program.
void SetApplicationTitle(const QString &title);
QString ApplicationTitle();

// Asks for the fonts the windows were designed with by their names and lets
// a missing one fall back to a metric-compatible family ("Arial" and
// "MS Sans Serif" to Liberation Sans).
void SubstituteDesignFonts();

// Application-wide look: drop-down lists open below themselves with their
// set number of visible items, and accelerator letters are always underlined.
void UseWindowsBehaviour();

// Calls action whenever the platform reports that the user's locale changed.
void WhenLocaleChanges(std::function<void()> action);

// Ends the event loop when the session ends or the process is asked to stop
// (SIGTERM, SIGHUP, SIGINT), as a log-off would: no prompt, normal shutdown.
void QuitWhenSessionEnds();

} // namespace toolkit
