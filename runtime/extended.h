// The one place that knows what the extended type is. Everything else in the
// core computes through rtl::Extended and reads faults through
// rtl::fpu, so the x87 path and the software path are interchangeable.
//
// Operations every implementation provides, each one rounded step with
// 64-bit significand, to nearest, ties to even, all faults masked and sticky:
//   Extended::FromBits / Bits, FromInt (exact), FromDouble, FromFloat (exact),
//   ToDouble and StoreDouble (narrow; overflow beyond the Double range;
//   the second into a Double of the caller's), ToInt (integral
//   values only), + - * /, unary -, Abs, RoundToInteger (ties to even),
//   < > <= >= == != (quiet), IsNegative, ExponentField, DoubleLoadsFaster
//   (whether a Double loads faster than the type's own form);
//   fpu::ReadFlags, ClearFlags, WriteFlags, ReadControl, WriteControl,
//   StandardControl.
//
// Both implementations live side by side: rtl::soft everywhere,
// rtl::x87 where long double is the x87 format. ZINTARO_EXTENDED_SOFT
// picks the one the core uses; the other stays available to compare against.
#pragma once

#include <cfloat>
#include <cstdint>
#include <optional>

namespace rtl {

struct ExtendedBits
{
    std::uint16_t SignExponent; // sign in bit 15, biased exponent in bits 0..14
    std::uint64_t Significand; // explicit leading bit in bit 63
    friend bool operator==(const ExtendedBits &, const ExtendedBits &) = default;
};

} // namespace rtl

#include "runtime/extended_soft.h"

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
#define ZINTARO_HAVE_X87 1
#include "runtime/extended_x87.h"
#endif

#if !defined(ZINTARO_EXTENDED_SOFT) && !defined(ZINTARO_HAVE_X87)
#error "the x87 extended type needs an x86 processor; configure with ZINTARO_EXTENDED=soft"
#endif

namespace rtl {

#if defined(ZINTARO_EXTENDED_SOFT)
namespace active = soft;
#else
namespace active = x87;
#endif

using Extended = active::Extended;

namespace fpu {
using active::fpu::ClearFlags;
using active::fpu::ReadControl;
using active::fpu::ReadFlags;
using active::fpu::StandardControl;
using active::fpu::WriteControl;
using active::fpu::WriteFlags;
} // namespace fpu

} // namespace rtl

#include "runtime/errors.h"

namespace rtl::fpu {

enum Flag : unsigned {
    Invalid = 0x01,
    Denormal = 0x02,
    ZeroDivide = 0x04,
    Overflow = 0x08,
    Underflow = 0x10,
    Inexact = 0x20,
};

// For the span of one public operation: the standard setting (masked,
// extended precision, nearest) with clear flags; on exit the caller's control
// setting and flags come back exactly as they were, on success and on error.
class Scope
{
public:
    Scope()
        : SavedControl(ReadControl())
        , SavedFlags(ReadFlags())
    {
        if (SavedControl != StandardControl)
            WriteControl(StandardControl);
        // Clearing flags that are already clear costs an instruction for nothing.
        if (SavedFlags != 0)
            ClearFlags();
    }
    ~Scope()
    {
        if (SavedFlags == 0)
            ClearFlags();
        else
            WriteFlags(SavedFlags);
        if (SavedControl != StandardControl)
            WriteControl(SavedControl);
    }
    Scope(const Scope &) = delete;
    Scope &operator=(const Scope &) = delete;

private:
    std::uint16_t SavedControl;
    unsigned SavedFlags;
};

// After an arithmetic step: a raised invalid, division-by-zero or overflow
// flag as its fault (invalid first), with the flags cleared so the next step
// starts clean. Underflow, inexact and denormal pass silently.
inline std::optional<MathFault> TakeFault()
{
    const unsigned flags = ReadFlags();
    if ((flags & (Invalid | ZeroDivide | Overflow)) == 0)
        return std::nullopt;
    ClearFlags();
    if (flags & Invalid)
        return MathFault::InvalidOp;
    if (flags & ZeroDivide)
        return MathFault::ZeroDivide;
    return MathFault::Overflow;
}

// The same fault as its error.
inline void CheckFaults()
{
    if (const std::optional<MathFault> fault = TakeFault())
        Raise(*fault);
}

} // namespace rtl::fpu
