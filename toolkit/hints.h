// Hints with the application's own timings: shown after the hint pause
// (1000 ms once the main window sets it) with the pointer at rest, after
// 50 ms when moving straight from a control whose hint is up, hidden after
// 2500 ms and not shown again until the pointer leaves and comes back; any
// key or mouse press hides it. Control::SetHint gives a control its hint.
#pragma once

namespace toolkit {

// The application's hint delay, in milliseconds (default 500).
void SetHintPause(int milliseconds);
int HintPause();

constexpr int DefaultHintPause = 500;
constexpr int HintSwitchPause = 50;
constexpr int HintDisplayTime = 2500;

} // namespace toolkit
