/*
 * Maps each picture id to its XPM text and file name through one constant table. Both lookups go
 * through Row, which uses the id's number as the table index, so the static_asserts stop the build
 * when a row is missing or out of place.
 */
#include "resources/pictures/picture_names.h"

#include <iterator>

// The XPM files are C source.
#include "resources/pictures/abt.xpm"
#include "resources/pictures/calc.xpm"
#include "resources/pictures/exit.xpm"
#include "resources/pictures/swpem.xpm"
#include "resources/pictures/zintaro.xpm"

namespace pictures {

namespace {

struct Compiled
{
    Picture Id;
    const char *File;
    const char *const *Xpm;
};

// A row per picture, in the order of the ids.
constexpr Compiled Pictures[] = {
    { Picture::None, nullptr, nullptr },
    { Picture::CalcStrip, "calc.xpm", calc_xpm },
    { Picture::SwapStrip, "swpem.xpm", swpem_xpm },
    { Picture::HelpStrip, "abt.xpm", abt_xpm },
    { Picture::CloseStrip, "exit.xpm", exit_xpm },
    { Picture::ProgramIcon, "zintaro.xpm", zintaro_xpm },
};
static_assert(std::size(Pictures) == PictureCount, "a row for every picture");

constexpr bool InIdOrder()
{
    for (std::size_t row = 0; row < std::size(Pictures); ++row)
        if (static_cast<std::size_t>(Pictures[row].Id) != row)
            return false;
    return true;
}
static_assert(InIdOrder(), "each picture's row at its id");

const Compiled &Row(Picture picture)
{
    const auto index = static_cast<std::size_t>(picture);
    // A value outside the enum, such as 6 cast to Picture, gets the None row, so both lookups
    // return nullptr; a negative one wraps to a huge index and ends there too.
    return index < PictureCount ? Pictures[index] : Pictures[0];
}

} // namespace

const char *const *CompiledXpm(Picture picture)
{
    return Row(picture).Xpm;
}

const char *FileName(Picture picture)
{
    return Row(picture).File;
}

} // namespace pictures
