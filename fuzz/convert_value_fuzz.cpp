// ConvertValue on arbitrary indices and texts. An input is one line of the
// batch protocol, "M<TAB>A<TAB>B<TAB>TEXT", with M, A and B any decimal
// integers (saturated to the int range); it runs with "." and with ",".
//
// Checked: no measure, no change; otherwise the text is "Error!" with
// Swap'em off, or a number text of at most 23 characters with Swap'em on;
// the overflow escapes only from a temperature; the fp state is as it was
// and the caller's setting changes nothing. The result itself is computed
// once more in the compiler's own long double arithmetic, step for step.
#include "fuzz/fuzz_support.h"

#include "catalogue/catalogue.h"
#include "convert/conversion.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace {

using convert::ConvertOutcome;
using fuzz::Require;
using rtl::Extended;

bool ReadIndex(std::string_view &rest, int &index)
{
    const std::size_t tab = rest.find('\t');
    if (tab == std::string_view::npos)
        return false;
    const std::string_view field = rest.substr(0, tab);
    rest.remove_prefix(tab + 1);
    std::size_t i = 0;
    const bool negative = !field.empty() && field[0] == '-';
    i = negative ? 1 : 0;
    if (i == field.size())
        return false;
    long long value = 0;
    for (; i < field.size(); ++i) {
        if (!fuzz::IsDigit(field[i]))
            return false;
        value = std::min<long long>(value * 10 + (field[i] - '0'), 1LL << 40);
    }
    value = negative ? -value : value;
    index = static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
    return true;
}

struct Result
{
    ConvertOutcome Outcome;
    std::string Escaped;
};

Result Convert(int m, int a, int b, std::string_view text, fuzz::Caller caller)
{
    fuzz::EnterCaller(caller);
    const fuzz::FpState before = fuzz::ReadFpState();
    Result r { convert::ConvertValue(m, a, b, text), {} };
    const bool restored = fuzz::ReadFpState() == before;
    fuzz::LeaveCaller();
    Require(restored, "ConvertValue changed the fp state", text);
    r.Escaped = convert::EscapedMessage(r.Outcome);
    return r;
}

std::optional<long double> ParseInput(std::string_view text)
{
    try {
        const Extended v = convert::TextToValue(text);
        return fuzz::ToLongDouble(v);
    } catch (const rtl::EConvertError &) {
        return std::nullopt;
    }
}

std::string General(long double v)
{
    return convert::ValueToGeneralText(fuzz::FromLongDouble(v));
}

// What the conversion must show, from the same steps in long double: the
// ratio rounded on its own, the product kept extended; temperatures rounded
// to double after every formula.
struct Expected
{
    std::optional<std::string> Text; // "Error!" or the number
    bool Warning = false;
    bool Escapes = false;
};

Expected Linear(int m, int a, int b, long double v)
{
    const long double ratio = static_cast<long double>(catalogue::UnitFactors[m][a])
        / static_cast<long double>(catalogue::UnitFactors[m][b]);
    const long double p = ratio * v;
    if (!std::isfinite(p) || std::fabs(p) > LDBL_MAX)
        return { "Error!" };
    const long double threshold = fuzz::ToLongDouble(convert::TextToValue("1E-5"));
    const Extended e = fuzz::FromLongDouble(p);
    return { p < threshold ? convert::ValueToFixedText(e) : convert::ValueToGeneralText(e) };
}

Expected Temperature(int a, int b, long double v)
{
    const double input = static_cast<double>(v);
    if (std::isinf(input))
        return { "Error!" };
    const auto narrow = [](long double x) { return static_cast<double>(x); };
    const auto wide = [](double x) { return static_cast<long double>(x); };
    const long double slope = 1.8L, inverse = 5.0L / 9.0L;
    double c, f, k;
    if (a == 0) {
        c = input;
        k = narrow(wide(c) + 273.75L);
        f = narrow(slope * wide(c) + 32.0L);
    } else if (a == 1) {
        f = input;
        c = narrow((wide(f) - 32.0L) * inverse);
        k = narrow(wide(c) + 273.75L);
    } else {
        k = input;
        c = narrow(wide(k) - 273.75L);
        f = narrow(slope * wide(c) + 32.0L);
    }
    if (std::isinf(f) || std::isinf(c) || std::isinf(k))
        return { std::nullopt, false, true };
    const double chosen = b == 0 ? c : b == 1 ? f : k;
    return { General(wide(chosen)), c < -273.75 };
}

void Check(int m, int a, int b, std::string_view text)
{
    const std::string id = std::to_string(m) + " " + std::to_string(a) + " " + std::to_string(b)
        + " [" + std::string(text.substr(0, 200)) + "]";
    const Result r = Convert(m, a, b, text, fuzz::Caller::Standard);
    const Result h = Convert(m, a, b, text, fuzz::Caller::Hostile);
    const ConvertOutcome &o = r.Outcome;
    Require(o.Text == h.Outcome.Text && o.SwapEnabled == h.Outcome.SwapEnabled
            && o.RangeWarning == h.Outcome.RangeWarning && r.Escaped == h.Escaped,
        "the caller's fp setting changed the conversion", id);

    if (m < 0 || m > 9) {
        Require(!o.Text && !o.SwapEnabled && !o.RangeWarning && !o.Escaped,
            "no measure must change nothing", id);
        return;
    }
    if (o.Escaped) {
        Require(m == catalogue::TemperatureMeasure && r.Escaped == "Floating point overflow"
                && !o.Text && o.SwapEnabled == true && !o.RangeWarning,
            "escaped error", id);
    } else {
        Require(o.Text.has_value() && o.SwapEnabled.has_value(), "result without text", id);
        Require((*o.Text == "Error!") == !*o.SwapEnabled, "Swap'em against the text", id);
        Require(!o.RangeWarning || (m == catalogue::TemperatureMeasure && *o.SwapEnabled),
            "range warning", id);
        if (*o.Text != "Error!") {
            Require(o.Text->size() <= 23, "result longer than 23", id);
            Require(ParseInput(*o.Text).has_value(), "result is not a number text", id);
        }
    }

    const int last = catalogue::UnitCount(m) - 1;
    const std::optional<long double> v = ParseInput(text);
    if (a < 0 || a > last || b < 0 || b > last || !v) {
        Require(o.Text == "Error!" && !o.RangeWarning, "bad unit or text must give Error!", id);
        return;
    }
    const Expected e
        = m == catalogue::TemperatureMeasure ? Temperature(a, b, *v) : Linear(m, a, b, *v);
    Require(o.Text == e.Text && o.RangeWarning == e.Warning && bool(o.Escaped) == e.Escapes,
        ("result differs from the long double steps, expected " + e.Text.value_or("(unchanged)")
            + " got " + o.Text.value_or("(unchanged)") + " " + id)
            .c_str(),
        id);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    catalogue::BuildCatalogue();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::string_view rest(reinterpret_cast<const char *>(data), size);
    int m = 0, a = 0, b = 0;
    if (!ReadIndex(rest, m) || !ReadIndex(rest, a) || !ReadIndex(rest, b))
        return 0;
    for (const char mark : { '.', ',' }) {
        convert::DecimalMark = mark;
        Check(m, a, b, rest);
    }
    return 0;
}
