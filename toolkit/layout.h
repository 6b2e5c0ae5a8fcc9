// The layout sums every backend shares: a label fitted to its text, a window
// centred on the screen. Pixels are the caller's (design pixels, or the
// screen's where the backend scales first).
//
//   FittedLabelBounds(ToText, {122, 12, 161, 28}, false, measure) -> {122, 12, text width, text
//   height} CentredTopLeft({0, 0, 1280, 1024}, {303, 210}) -> (488, 407)
#pragma once

#include "toolkit/control.h"
#include "toolkit/label.h"

#include <functional>

namespace toolkit {

struct Size
{
    int Width = 0, Height = 0;
    bool operator==(const Size &) const = default;
};

struct Point
{
    int X = 0, Y = 0;
    bool operator==(const Point &) const = default;
};

// The text's size as the backend measures it in the label's font: wrapped at
// `wrapWidth` when the label wraps, on its own lines otherwise (wrapWidth 0).
using MeasureText = std::function<Size(int wrapWidth)>;

// Where a label of `design` bounds goes once fitted: Off keeps the design;
// ToText is exactly the text's size from the design's left and top;
// AtLeastBounds never goes below the design size, and a wrapped label keeps
// its width and grows taller.
Rect FittedLabelBounds(
    AutoSize mode, const Rect &design, bool wordWrap, const MeasureText &measure);

// The top left that centres a window of `outer` size (frame included) on
// `screen`: (screen - window) div 2 from the screen's corner, never above or
// left of it.
Point CentredTopLeft(const Rect &screen, const Size &outer);

} // namespace toolkit
