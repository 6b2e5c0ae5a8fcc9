// The software extended type against the x87 unit on operands the fuzzer
// chooses: one byte picks the operation, then 10 bytes per operand (64-bit
// significand, then sign and exponent, little-endian). Any difference in the
// result bits or the fault flags stops the run with both outcomes printed.
#include "tests/support/extended_diff.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>

namespace {

rtl::ExtendedBits Take(const std::uint8_t *bytes)
{
    rtl::ExtendedBits bits { 0, 0 };
    for (int i = 7; i >= 0; --i)
        bits.Significand = (bits.Significand << 8) | bytes[i];
    bits.SignExponent = static_cast<std::uint16_t>(bytes[8] | (bytes[9] << 8));
    return bits;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
#if defined(ZINTARO_HAVE_X87)
    constexpr std::size_t Need = 1 + 2 * 10;
    if (size < Need)
        return 0;
    const extended_diff::Case c { static_cast<extended_diff::Op>(data[0] % extended_diff::OpCount),
        Take(data + 1), Take(data + 11) };
    const extended_diff::Comparison r = extended_diff::Compare(c);
    if (!r.Same()) {
        std::cerr << c << ": x87 " << r.Hardware << ", soft " << r.Software << "\n";
        std::abort();
    }
#else
    (void)data;
    (void)size;
#endif
    return 0;
}
