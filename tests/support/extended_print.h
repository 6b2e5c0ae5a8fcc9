// Extended values in test messages as their fields, "0x3FFF:8000000000000000",
// instead of a byte dump.
#pragma once

#include "runtime/extended.h"

#include <cstdio>
#include <ostream>

namespace rtl {
inline void PrintTo(const ExtendedBits &bits, std::ostream *os)
{
    char text[32];
    std::snprintf(text, sizeof text, "0x%04X:%016llX", bits.SignExponent,
        static_cast<unsigned long long>(bits.Significand));
    *os << text;
}
} // namespace rtl
