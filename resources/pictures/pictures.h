// The pictures built into the program, decoded for Qt.
#pragma once

#include "resources/pictures/picture_names.h"

#include <QPixmap>

namespace pictures {

// Load(Picture::CalcStrip) gives the picture of calc.xpm, decoded from the
// copy compiled into the program (never from a file: loading one by path
// makes Qt open every image-format plug-in, and libjpeg, to ask whether it
// knows the file, a few milliseconds and over half a megabyte of start-up
// for five small pictures). A null pixmap for Picture::None.
QPixmap Load(Picture picture);

} // namespace pictures
