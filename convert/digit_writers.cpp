#include "convert/digit_writers.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace convert::detail {

namespace {

// The digits of 0 <= n < 10000 as ASCII, the most significant in the lowest
// byte of the word, without leading zeros, and how many there are.
struct ExponentDigits
{
    std::uint32_t Word;
    int Count;
};

ExponentDigits FourDigits(unsigned n)
{
    // The last four of the eight digit values: n has no more.
    const auto digits = static_cast<std::uint32_t>(EightDigitValues(n) >> 32);
    const int count = 1 + (n >= 10 ? 1 : 0) + (n >= 100 ? 1 : 0) + (n >= 1000 ? 1 : 0);
    return { (digits >> (8 * (4 - count))) | 0x30303030u, count };
}

} // namespace

// d1.d2d3...E(e-1), or INF or NAN: what both formats write where the
// positional texts do not apply. Written by whole words, as the positional
// texts are: the places past the digits are written over by what follows,
// and the bytes up to TextRoom are scratch space.
std::size_t ExponentText(const DecimalExpansion &x, char mark, char *out)
{
    if (x.IsInfinity() || x.IsNan()) {
        std::memcpy(out, x.IsInfinity() ? "INF" : "NAN", 3);
        return 3;
    }
    *out = '-';
    char *const to = out + (x.IsNegative ? 1 : 0);
    // The first digit, the mark and the rest. The first digit is there for
    // every expansion that gets here; a hand-made one without digits writes
    // "0", its value being zero.
    StoreDigitsFrom(to + 2, x, 1);
    to[0] = static_cast<char>('0' + (x.DigitValues[0] & 0xFF));
    to[1] = mark;
    // The formats keep at most 16 digits; a longer expansion's last two
    // are in its string alone.
    if (x.Length > 16) [[unlikely]]
        std::memcpy(to + 17, x.DigitString + 16, 2);
    std::size_t at = x.Length > 1 ? std::size_t { x.Length } + 1 : 1;
    to[at++] = 'E';
    const int written = x.DecimalExponent - 1;
    to[at] = '-';
    at += written < 0 ? 1u : 0u;
    const auto magnitude = static_cast<unsigned>(written < 0 ? -written : written);
    if (magnitude >= 10000) [[unlikely]] {
        // Only a hand-made expansion has an exponent this far out.
        char digits[8];
        int n = 0;
        for (unsigned rest = magnitude; rest != 0; rest /= 10)
            digits[n++] = static_cast<char>('0' + rest % 10);
        while (n > 0)
            to[at++] = digits[--n];
        return static_cast<std::size_t>(to - out) + at;
    }
    const ExponentDigits e = FourDigits(magnitude);
    std::uint32_t word = e.Word;
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap32(word);
    std::memcpy(to + at, &word, sizeof word);
    return static_cast<std::size_t>(to - out) + at + static_cast<std::size_t>(e.Count);
}

} // namespace convert::detail
