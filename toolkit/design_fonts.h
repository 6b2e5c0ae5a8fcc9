// The two fonts both windows were designed with, asked for by name.
#pragma once

#include "toolkit/control.h"

namespace toolkit {

// "MS Sans Serif", 11 pixels: the window font of every control without its own.
inline Font WindowFont()
{
    return Font { "MS Sans Serif", 11 };
}

// "Arial", 24 pixels, bold italic, Cyrillic character set: the shadowed titles.
inline Font TitleFont()
{
    Font font { "Arial", 24 };
    font.Bold = true;
    font.Italic = true;
    font.Cyrillic = true;
    return font;
}

} // namespace toolkit
