// The key event of a control: every typed character reaches the handler
// before the control. Setting the character to 0 consumes it, so the control
// never receives it.
//
//   v_in.OnKeyPress = [](Control &, char32_t &key) { if (key == U'\r') key = 0; };
//
// Enter and keypad Enter arrive as '\r'. Keys without a character (arrows,
// function keys) and Alt combinations do not reach the handler. A handler
// that throws is reported as every handler is (error_report.h), and its key
// is consumed as well.
#pragma once

#include <functional>

namespace toolkit {

class Control;

using KeyPressHandler = std::function<void(Control &sender, char32_t &key)>;

} // namespace toolkit
