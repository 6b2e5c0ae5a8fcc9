// The key event of a control: every typed character reaches the handler
// before the control. Setting the character to QChar() consumes it, so the
// control never receives it.
//
//   qt::OnKeyPress(v_in, [](QWidget *, QChar &key) { if (key == u'\r') key = QChar(); });
//
// Enter and keypad Enter arrive as '\r'. Keys without a character (arrows,
// function keys) do not reach the handler, nor does Alt with a character:
// that is an accelerator, never typed. A handler that throws is reported as
// every handler is (error_report.h), and its key is consumed as well.
#pragma once

#include <QChar>

#include <functional>

class QKeyEvent;
class QWidget;

namespace toolkit {
struct KeyChord;
}

namespace toolkit::qt {

using QtKeyPressHandler = std::function<void(QWidget *sender, QChar &key)>;

void OnKeyPress(QWidget *control, QtKeyPressHandler handler);

// Alt (without Ctrl, which with Alt is AltGr on some keyboards) and a key
// that carries a character: an accelerator. Whether or not a button takes
// it, it is never typed into a box nor used to search a list.
//   Alt+C -> true; Alt+Down, C, Ctrl+Alt+Q -> false
bool IsAccelerator(const QKeyEvent &press);

// The window keys of every widget window from now on: an accelerator
// presses its button at once (keys.h decides which), Alt+F4 closes the
// window. Once is enough; again is harmless.
void UseWindowKeys();

} // namespace toolkit::qt
