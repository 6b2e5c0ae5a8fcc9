// The decimal separator from the JavaScript engine's number format for the
// user's languages (the browser's, or node's default locale): emscripten's C
// library has no locales. The page reads it again when the browser reports a
// change of language.
#include "convert/number_text.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

namespace {

// The separator 1.5 is written with, as a character code; 0 when the engine
// has no number format or writes a separator of more than one character.
// (Written without === and =>: the preprocessor that carries the text
// spaces their characters apart.)
EM_JS(int, BrowserDecimalMark, (), {
    try {
        var languages = undefined;
        if (typeof navigator != "undefined" && navigator.languages && navigator.languages.length)
            languages = Array.from(navigator.languages);
        var parts = new Intl.NumberFormat(languages).formatToParts(1.5);
        for (var i = 0; i < parts.length; ++i)
            if (parts[i].type == "decimal")
                return parts[i].value.length == 1 ? parts[i].value.charCodeAt(0) : 0;
        return 0;
    } catch (error) {
        return 0;
    }
});

} // namespace

namespace convert {

void LoadNumberFormat()
{
    // Only a one-byte separator fits the parse and the formats: a character
    // outside ASCII (the Arabic decimal separator) leaves the default.
    const int code = BrowserDecimalMark();
    DecimalMark = code > 0 && code < 0x80 ? static_cast<char>(code) : '.';
}

} // namespace convert
