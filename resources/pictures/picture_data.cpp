/*
 * Pairs each picture name with the XPM array compiled in above, and finds the array again by a
 * linear search over that table.
 */
#include "resources/pictures/picture_names.h"

#include <cstring>

// The XPM files are C source.
#include "resources/pictures/abt.xpm"
#include "resources/pictures/calc.xpm"
#include "resources/pictures/exit.xpm"
#include "resources/pictures/swpem.xpm"
#include "resources/pictures/zintaro.xpm"

namespace pictures {

const char CalcStrip[] = ":/pictures/calc.xpm";
const char SwapStrip[] = ":/pictures/swpem.xpm";
const char HelpStrip[] = ":/pictures/abt.xpm";
const char CloseStrip[] = ":/pictures/exit.xpm";
const char ProgramIcon[] = ":/pictures/zintaro.xpm";

namespace {

struct Compiled
{
    const char *Name;
    const char *const *Xpm;
};

// A name with no row here gets nullptr from CompiledXpm, and Load then treats it as a path.
const Compiled Pictures[] = {
    { CalcStrip, calc_xpm },
    { SwapStrip, swpem_xpm },
    { HelpStrip, abt_xpm },
    { CloseStrip, exit_xpm },
    { ProgramIcon, zintaro_xpm },
};

} // namespace

const char *const *CompiledXpm(const char *name)
{
    // Compares characters, not addresses, so an equal string from elsewhere matches; name must not
    // be null.
    for (const Compiled &picture : Pictures)
        if (std::strcmp(picture.Name, name) == 0)
            return picture.Xpm;
    return nullptr;
}

} // namespace pictures
