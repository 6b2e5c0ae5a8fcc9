/*
 * Chooses between compiled-in XPM text and Qt's file loader; an unreadable path gives a null
 * pixmap.
 */
#include "resources/pictures/pictures.h"

#include <QString>

namespace pictures {

QPixmap Load(const char *path)
{
    if (const char *const *xpm = CompiledXpm(path))
        return QPixmap(xpm);
    return QPixmap(QString::fromUtf8(path));
}

} // namespace pictures
