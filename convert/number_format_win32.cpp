// The decimal separator from the user's default locale on Windows, read
// afresh on each call, so that a settings change is picked up by the next
// call without a thread locale to reset first.
#include "convert/number_text.h"

// Only the locale services: this layer knows no windows.
#include <windef.h>
#include <winnls.h>

namespace convert {

void LoadNumberFormat()
{
    char mark = '.';
    wchar_t separator[8] = {};
    // The count includes the terminating zero: 2 is exactly one character.
    // Only an ASCII character fits the 8-bit parse and formats, whose texts
    // are UTF-8; a longer separator or another character leaves the default,
    // as a multi-byte separator does in a UTF-8 locale elsewhere.
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) == 2
        && separator[0] > 0 && separator[0] < 0x80)
        mark = static_cast<char>(separator[0]);
    DecimalMark = mark;
}

} // namespace convert
