// The converter for pages: ConvertValue and the unit names behind a C
// interface that web/zintaro.js wraps. One result at a time, kept here until
// the next call, so that the wrapper reads its texts without a copy of its
// own to free.
#include "catalogue/catalogue.h"
#include "convert/conversion.h"
#include "convert/number_text.h"

#include <emscripten/emscripten.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace {

std::string ResultText;
std::string ResultError;

bool ValidMeasure(int measure)
{
    return measure >= 0 && measure < catalogue::MeasureSlots
        && measure <= catalogue::LastIndex[catalogue::MeasureSlots];
}

bool ValidUnit(int measure, int unit)
{
    return ValidMeasure(measure) && unit >= 0 && unit < catalogue::UnitSlots
        && unit <= catalogue::LastIndex[measure];
}

} // namespace

// The bits of zintaro_convert's answer.
enum : int {
    HasText = 1,
    HasSwap = 2,
    SwapOn = 4,
    RangeWarning = 8,
    HasError = 16,
};

extern "C" {

// Builds the catalogue and takes the separator of the host's locale.
EMSCRIPTEN_KEEPALIVE void zintaro_start()
{
    catalogue::BuildCatalogue();
    convert::LoadNumberFormat();
}

// Only one ASCII character serves: every text stays valid UTF-8.
EMSCRIPTEN_KEEPALIVE int zintaro_set_decimal_mark(int code)
{
    if (code <= 0 || code >= 0x80)
        return 0;
    convert::DecimalMark = static_cast<char>(code);
    return 1;
}

EMSCRIPTEN_KEEPALIVE int zintaro_decimal_mark()
{
    return convert::DecimalMark;
}

// text holds length bytes of UTF-8, not terminated; a NUL among them is a
// character like any other.
EMSCRIPTEN_KEEPALIVE int zintaro_convert(
    int measure, int inUnit, int outUnit, const char *text, std::size_t length)
{
    const convert::ConvertOutcome outcome
        = convert::ConvertValue(measure, inUnit, outUnit, std::string_view(text, length));
    int bits = 0;
    ResultText.clear();
    ResultError.clear();
    if (outcome.Text) {
        bits |= HasText;
        ResultText = *outcome.Text;
    }
    if (outcome.SwapEnabled)
        bits |= HasSwap | (*outcome.SwapEnabled ? SwapOn : 0);
    if (outcome.RangeWarning)
        bits |= RangeWarning;
    if (outcome.Escaped) {
        bits |= HasError;
        ResultError = convert::EscapedMessage(outcome);
    }
    return bits;
}

EMSCRIPTEN_KEEPALIVE const char *zintaro_result_text()
{
    return ResultText.c_str();
}

EMSCRIPTEN_KEEPALIVE const char *zintaro_result_error()
{
    return ResultError.c_str();
}

EMSCRIPTEN_KEEPALIVE int zintaro_measure_count()
{
    return catalogue::LastIndex[catalogue::MeasureSlots] + 1;
}

EMSCRIPTEN_KEEPALIVE int zintaro_unit_count(int measure)
{
    return ValidMeasure(measure) ? catalogue::LastIndex[measure] + 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char *zintaro_measure_name(int measure)
{
    return ValidMeasure(measure) ? catalogue::MeasureNames[measure].c_str() : "";
}

EMSCRIPTEN_KEEPALIVE const char *zintaro_unit_name(int measure, int unit)
{
    return ValidUnit(measure, unit) ? catalogue::UnitNames[measure][unit].c_str() : "";
}

} // extern "C"
