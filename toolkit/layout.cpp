/*
 * Computes label bounds and centred window positions from sizes passed in, leaving text measuring
 * to the caller's function.
 */
#include "toolkit/layout.h"

#include <algorithm>

namespace toolkit {

Rect FittedLabelBounds(AutoSize mode, const Rect &design, bool wordWrap, const MeasureText &measure)
{
    switch (mode) {
    case AutoSize::Off:
        return design;
    case AutoSize::ToText: {
        const Size text = measure(wordWrap ? design.Width : 0);
        return { design.Left, design.Top, text.Width, text.Height };
    }
    case AutoSize::AtLeastBounds:
        break;
    }
    if (wordWrap) {
        const Size text = measure(design.Width);
        // Only the height can grow: a 161 x 28 design with text measured 150 x 42 gives 161 x 42.
        return { design.Left, design.Top, design.Width, std::max(design.Height, text.Height) };
    }
    const Size text = measure(0);
    return { design.Left, design.Top, std::max(design.Width, text.Width),
        std::max(design.Height, text.Height) };
}

Point CentredTopLeft(const Rect &screen, const Size &outer)
{
    // A window larger than the screen gives a negative half, (800 - 1000) / 2 = -100, which
    // becomes 0.
    return { screen.Left + std::max(0, (screen.Width - outer.Width) / 2),
        screen.Top + std::max(0, (screen.Height - outer.Height) / 2) };
}

} // namespace toolkit
