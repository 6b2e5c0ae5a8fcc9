#include "resources/pictures/pictures.h"

namespace pictures {

const char CalcStrip[] = ":/pictures/calc.xpm";
const char SwapStrip[] = ":/pictures/swpem.xpm";
const char HelpStrip[] = ":/pictures/abt.xpm";
const char CloseStrip[] = ":/pictures/exit.xpm";
const char ProgramIcon[] = ":/pictures/zintaro.xpm";

} // namespace pictures
