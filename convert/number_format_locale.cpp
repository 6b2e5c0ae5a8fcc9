// The decimal separator from the user's numeric locale, resolved the way the
// C library resolves it (LC_ALL, then LC_NUMERIC, then LANG). The locale is
// opened on its own and released again: the process locale, which the rest
// of the program may rely on, is never changed.
#include "convert/number_text.h"

#include <clocale>
#include <cstring>
#include <langinfo.h>
#include <locale.h>

namespace convert {

void LoadNumberFormat()
{
    char mark = '.';
    if (locale_t numeric = newlocale(LC_NUMERIC_MASK, "", nullptr)) {
        // Only a one-byte separator fits the parse and the formats; a longer
        // one (a multi-byte character) or none at all leaves the default.
        const char *radix = nl_langinfo_l(RADIXCHAR, numeric);
        if (radix != nullptr && radix[0] != '\0' && radix[1] == '\0')
            mark = radix[0];
        freelocale(numeric);
    }
    DecimalMark = mark;
}

} // namespace convert
