// The pictures built into the program: resource paths, and a loader that
// takes them straight from the program's data.
#pragma once

#include <QPixmap>

namespace pictures {

// Strips of two 18 x 18 cells: enabled, then disabled.
extern const char CalcStrip[]; // ":/pictures/calc.xpm", a running man
extern const char SwapStrip[]; // ":/pictures/swpem.xpm", two exchange arrows
extern const char HelpStrip[]; // ":/pictures/abt.xpm", a question mark
extern const char CloseStrip[]; // ":/pictures/exit.xpm", an open doorway
// 32 x 32, opaque: the abacus of the window icon.
extern const char ProgramIcon[]; // ":/pictures/zintaro.xpm"

// Load(CalcStrip) gives the same picture as QPixmap(":/pictures/calc.xpm"),
// decoded from the copy compiled into the program. Loading by path makes Qt
// open every image-format plug-in (and libjpeg) to ask whether it knows the
// file, a few milliseconds and over half a megabyte of start-up for five
// small pictures. Any other path is loaded the ordinary way.
QPixmap Load(const char *path);

} // namespace pictures
