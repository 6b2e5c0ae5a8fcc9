// The pictures built into the program, by name. Each toolkit backend decodes
// them from the XPM text compiled into the program once.
#pragma once

namespace pictures {

// Strips of two 18 x 18 cells: enabled, then disabled.
extern const char CalcStrip[]; // calc.xpm, a running man
extern const char SwapStrip[]; // swpem.xpm, two exchange arrows
extern const char HelpStrip[]; // abt.xpm, a question mark
extern const char CloseStrip[]; // exit.xpm, an open doorway
// 32 x 32, opaque: the abacus of the window icon.
extern const char ProgramIcon[]; // zintaro.xpm

// The XPM text of one of the names above, nullptr for any other.
const char *const *CompiledXpm(const char *name);

} // namespace pictures
