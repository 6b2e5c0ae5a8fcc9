// Hints with the application's own timings: shown after the hint pause
// (1000 ms once the main window sets it) with the pointer at rest, after
// 50 ms when moving straight from a control whose hint is up, hidden after
// 2500 ms and not shown again until the pointer leaves and comes back; any
// key or mouse press hides it.
#pragma once

#include "toolkit/hints.h"

#include <QString>

class QWidget;

namespace toolkit::qt {

// Gives the widget a hint (its hint flag on). An empty text removes it.
void SetHint(QWidget *widget, const QString &text);
QString Hint(const QWidget *widget);
} // namespace toolkit::qt
