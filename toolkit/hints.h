// Hints with the application's own timings: shown after the hint pause
// (1000 ms once the main window sets it) with the pointer at rest, after
// 50 ms when moving straight from a control whose hint is up, hidden after
// 2500 ms and not shown again until the pointer leaves and comes back; any
// key or mouse press hides it.
#pragma once

#include <QString>

class QWidget;

namespace toolkit {

// Gives the widget a hint (its hint flag on). An empty text removes it.
void SetHint(QWidget *widget, const QString &text);
QString Hint(const QWidget *widget);
// The application's hint delay, in milliseconds (default 500).
void SetHintPause(int milliseconds);
int HintPause();

constexpr int HintSwitchPause = 50;
constexpr int HintDisplayTime = 2500;

enum class HintState {
    Idle, // nothing pending, nothing shown
    Waiting, // the pointer is on a control with a hint; its pause is running
    Shown,
};
HintState CurrentHintState();
// The window that shows the hint text; nullptr until the first hint.
QWidget *HintWindow();

} // namespace toolkit
