// The decimal separator under emscripten, whose C library has no locales:
// the host's own number format (Intl) gives it (number_format_web.js), for
// the user's languages in a browser, read afresh on each call, and under
// node for the locale the C library would name (LC_ALL, then LC_NUMERIC,
// then LANG, the first that is set and not empty).
#include "convert/number_text.h"

#include <cstdlib>

// The separator's character code for a locale name, or 0 for the point.
extern "C" int zintaro_host_decimal_mark(const char *locale);

namespace {

const char *LocaleName()
{
    for (const char *variable : { "LC_ALL", "LC_NUMERIC", "LANG" }) {
        const char *value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0')
            return value;
    }
    return "";
}

} // namespace

namespace convert {

void LoadNumberFormat()
{
    const int code = zintaro_host_decimal_mark(LocaleName());
    DecimalMark = code > 0 && code < 0x80 ? static_cast<char>(code) : '.';
}

} // namespace convert
