// What the hint machinery is doing, for its tests.
#pragma once

class QWidget;

namespace toolkit::qt {

enum class HintState {
    Idle, // nothing pending, nothing shown
    Waiting, // the pointer is on a control with a hint; its pause is running
    Shown,
};
HintState CurrentHintState();
// The window that shows the hint text; nullptr until the first hint.
QWidget *HintWindow();

} // namespace toolkit::qt
