/*
 * Builds two fonts by family name, sized in pixels so that screen resolution does not alter them.
 */
#include "toolkit/design_fonts.h"

namespace toolkit {

QFont WindowFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    return font;
}

QFont TitleFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(24);
    font.setBold(true);
    font.setItalic(true);
    return font;
}

} // namespace toolkit
