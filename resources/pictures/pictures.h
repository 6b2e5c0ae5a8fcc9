// Resource paths of the pictures built into the program.
#pragma once

namespace pictures {

// Strips of two 18 x 18 cells: enabled, then disabled.
extern const char CalcStrip[]; // ":/pictures/calc.xpm", a running man
extern const char SwapStrip[]; // ":/pictures/swpem.xpm", two exchange arrows
extern const char HelpStrip[]; // ":/pictures/abt.xpm", a question mark
extern const char CloseStrip[]; // ":/pictures/exit.xpm", an open doorway
// 32 x 32, opaque: the abacus of the window icon.
extern const char ProgramIcon[]; // ":/pictures/zintaro.xpm"

} // namespace pictures
