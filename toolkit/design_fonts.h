// The two fonts both windows were designed with, asked for by name; where a
// machine lacks them, SubstituteDesignFonts (application.h) has them fall back
// to a metric-compatible family.
#pragma once

#include <QFont>

namespace toolkit {

// "MS Sans Serif", 11 pixels: the window font of every control without its own.
QFont WindowFont();
// "Arial", 24 pixels, bold italic: the shadowed titles.
QFont TitleFont();

} // namespace toolkit
