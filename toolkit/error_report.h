// Message boxes and the default error report.
//
// The window system must never see an exception pass through its own code,
// so every event handler's body runs inside Guarded(): an error that escapes
// it stops the handler there and goes to the one application-wide report,
// and the message loop carries on.
//
//   ErrorReportText("Floating point overflow") -> "Floating point overflow."
//   ErrorReportText("Out of range!")           -> "Out of range!"
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace toolkit {

class Window;

// A modal box with the text, the caption, one OK button and the error icon,
// owned by owner (nullptr: the application). Every other window of the
// program waits for OK. Returns once it is dismissed.
void ShowErrorBox(Window *owner, const std::string &text, const std::string &caption);

// The message with a full stop appended when it is not empty and its last
// character sorts after the full stop.
std::string ErrorReportText(const std::string &message);

// The default error report: the message by the rule above, captioned with
// the application title, owned by the application.
void ReportError(const std::string &message);
void ReportError(const std::exception &error);

// Runs one handler's body. Returns true when it ran to its end, false when an
// error escaped it and was reported.
template <class Body> bool Guarded(Body &&body) noexcept
{
    try {
        std::forward<Body>(body)();
        return true;
    } catch (const std::exception &error) {
        ReportError(error);
    } catch (...) {
        ReportError(std::string("Unknown error"));
    }
    return false;
}

} // namespace toolkit
