// The key event of a control: every typed character reaches the handler
// before the control. Setting the character to QChar() consumes it, so the
// control never receives it.
//
//   qt::OnKeyPress(v_in, [](QWidget *, QChar &key) { if (key == u'\r') key = QChar(); });
//
// Enter and keypad Enter arrive as '\r'. Keys without a character (arrows,
// function keys) do not reach the handler. A handler that throws is reported
// as every handler is (error_report.h), and its key is consumed as well.
#pragma once

#include <QChar>

#include <functional>

class QWidget;

namespace toolkit::qt {

using QtKeyPressHandler = std::function<void(QWidget *sender, QChar &key)>;

void OnKeyPress(QWidget *control, QtKeyPressHandler handler);

} // namespace toolkit::qt
