// Message boxes and the default error report.
//
// Qt must never see an exception pass through its own code, so every event
// handler's body runs inside Guarded(): an error that escapes it stops the
// handler there and goes to the one application-wide report, and the event
// loop carries on.
//
//   ErrorReportText("Floating point overflow") -> "Floating point overflow."
//   ErrorReportText("Out of range!")           -> "Out of range!"
#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <utility>

class QWidget;

namespace toolkit {

// A modal box with the text, the caption, one OK button and the error icon,
// owned by owner (nullptr: the application). Returns once it is dismissed.
void ShowErrorBox(QWidget *owner, const QString &text, const QString &caption);

// Replaces the real box; an empty function restores it. For tests that
// record the boxes instead of answering them.
using ErrorBoxHook
    = std::function<void(QWidget *owner, const QString &text, const QString &caption)>;
void SetErrorBoxHook(ErrorBoxHook hook);

// The message with a full stop appended when it is not empty and its last
// character sorts after the full stop.
QString ErrorReportText(const QString &message);

// The default error report: the message by the rule above, captioned with
// the application title, owned by the application.
void ReportError(const QString &message);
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
        ReportError(QStringLiteral("Unknown error"));
    }
    return false;
}

} // namespace toolkit
