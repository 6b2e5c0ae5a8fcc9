// The pictures built into the program, by id. Each toolkit backend decodes
// them from the XPM text compiled into the program once.
#pragma once

#include <cstddef>

namespace pictures {

enum class Picture {
    None, // no picture: a picture button without one shows its caption alone
    // Strips of two 18 x 18 cells: enabled, then disabled.
    CalcStrip, // a running man
    SwapStrip, // two exchange arrows
    HelpStrip, // a question mark
    CloseStrip, // an open doorway
    // 32 x 32, opaque: the abacus of the window icon.
    ProgramIcon,
};
// One past the last picture: the lookups' tables have this many rows.
constexpr std::size_t PictureCount = static_cast<std::size_t>(Picture::ProgramIcon) + 1;

// CompiledXpm(Picture::CalcStrip) is the text of calc.xpm; nullptr for None.
const char *const *CompiledXpm(Picture picture);
// FileName(Picture::CalcStrip) is "calc.xpm", the picture's file in
// resources/pictures/, by which the page's copies go too; nullptr for None.
const char *FileName(Picture picture);

} // namespace pictures
