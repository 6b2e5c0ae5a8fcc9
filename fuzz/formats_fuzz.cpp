// Both formats on arbitrary 80-bit patterns: bytes 0-1 the sign and
// exponent field, bytes 2-9 the significand (little-endian), byte 10, if
// present, picks the separator (odd: ",").
//
// Every pattern: no throw, no crash, the fp state as it was, the same texts
// whatever the caller's fp setting. Canonical values, in addition: lengths
// of at most 23, the shapes of the two formats, texts that parse back within
// the formats' rounding, the sign and the separator as the only differences
// between x and -x and between the two separators.
#include "fuzz/fuzz_support.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

using fuzz::Require;
using rtl::Extended;

std::string WithMark(std::string text, char from, char to)
{
    std::replace(text.begin(), text.end(), from, to);
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 10)
        return 0;
    std::uint16_t signExponent = 0;
    std::uint64_t significand = 0;
    std::memcpy(&signExponent, data, 2);
    std::memcpy(&significand, data + 2, 8);
    const char mark = size > 10 && (data[10] & 1) != 0 ? ',' : '.';
    const Extended x = Extended::FromBits(signExponent, significand);

    convert::DecimalMark = mark;
    const fuzz::FormatTexts texts = fuzz::FormatBoth(x);
    if (!fuzz::IsCanonical(x))
        return 0;
    fuzz::CheckCanonicalTexts(x, texts);

    const std::string id = fuzz::Hex(x) + " -> " + texts.General + " / " + texts.Fixed;
    const char other = mark == '.' ? ',' : '.';
    convert::DecimalMark = other;
    const fuzz::FormatTexts otherTexts = fuzz::FormatBoth(x);
    Require(otherTexts.General == WithMark(texts.General, mark, other)
            && otherTexts.Fixed == WithMark(texts.Fixed, mark, other),
        "the separator changed more than itself", id);
    convert::DecimalMark = mark;

    // The general format is symmetric in the sign for every value it writes
    // with digits (NaN and zero carry none).
    const int field = x.ExponentField();
    if (field != 0 && !(field == 0x7FFF && (significand << 1) != 0)) {
        const Extended negated = Extended::FromBits(signExponent ^ 0x8000u, significand);
        const std::string g = fuzz::FormatBoth(negated).General;
        const std::string expected = field == 0x7FFF
            ? "INF"
            : (x.IsNegative() ? texts.General.substr(1) : "-" + texts.General);
        Require(g == expected, "the general format of -x is not that of x with a sign", id);
    }
    return 0;
}
