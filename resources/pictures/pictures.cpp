/*
 * Builds a QPixmap from a picture's compiled XPM text, if any.
 */
#include "resources/pictures/pictures.h"

namespace pictures {

QPixmap Load(Picture picture)
{
    if (const char *const *xpm = CompiledXpm(picture))
        return QPixmap(xpm);
    return {};
}

} // namespace pictures
