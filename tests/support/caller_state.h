// The floating-point settings a caller may leave behind, which no public
// core operation may be changed by or change: the x87 control word and
// flags (or the software type's stand-ins), and on x86 the SSE unit's MXCSR.
//
//   for (Caller caller : Callers) {
//       EnterCaller(caller);
//       const FpState before = ReadFpState();
//       ... the operation ...
//       const bool restored = ReadFpState() == before;
//       LeaveCaller();
//   }
#pragma once

#include "runtime/extended.h"

#include <cstdint>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace callers {

// Everything a public core operation must leave as it found it.
struct FpState
{
    std::uint16_t Control = 0;
    unsigned Flags = 0;
    unsigned Mxcsr = 0; // 0 where there is no SSE unit
    friend bool operator==(const FpState &, const FpState &) = default;
};

inline FpState ReadFpState()
{
#if defined(__SSE__)
    return { rtl::fpu::ReadControl(), rtl::fpu::ReadFlags(), _mm_getcsr() };
#else
    return { rtl::fpu::ReadControl(), rtl::fpu::ReadFlags(), 0 };
#endif
}

// Two callers: the standard setting with clear flags, and one that computes
// in double precision, rounds toward zero and has leftover flags, on the x87
// unit and on the SSE unit alike. A core operation must give the same answer
// for both and restore each exactly. Exceptions stay masked in both: an
// unmasked one would trap in the caller.
enum class Caller { Standard, Hostile };
inline constexpr Caller Callers[] = { Caller::Standard, Caller::Hostile };
inline const char *Name(Caller caller)
{
    return caller == Caller::Standard ? "standard" : "hostile";
}

inline constexpr unsigned StandardMxcsr = 0x1F80; // masked, nearest, no flags
inline constexpr unsigned HostileMxcsr = 0x1F80 | 0x6000 | 0x20; // toward zero, inexact pending
inline constexpr std::uint16_t HostileControl = 0x0E7F; // toward zero, 53-bit significand
inline constexpr unsigned HostileFlags
    = rtl::fpu::Inexact | rtl::fpu::Underflow | rtl::fpu::Denormal;

inline void EnterCaller(Caller caller)
{
    if (caller == Caller::Standard) {
        rtl::fpu::WriteControl(rtl::fpu::StandardControl);
        rtl::fpu::ClearFlags();
#if defined(__SSE__)
        _mm_setcsr(StandardMxcsr);
#endif
    } else {
#if defined(__SSE__)
        _mm_setcsr(HostileMxcsr);
#endif
        rtl::fpu::WriteControl(HostileControl);
        rtl::fpu::WriteFlags(HostileFlags);
    }
}

// Back to the standard setting, for the checks' own arithmetic.
inline void LeaveCaller()
{
    rtl::fpu::WriteControl(rtl::fpu::StandardControl);
    rtl::fpu::ClearFlags();
#if defined(__SSE__)
    _mm_setcsr(StandardMxcsr);
#endif
}

// Runs op() as the given caller; returns its result and whether the caller's
// state came back exactly as it was.
template <class Operation> auto AsCaller(Caller caller, Operation op)
{
    struct Seen
    {
        decltype(op()) Result;
        bool Restored;
    };
    EnterCaller(caller);
    const FpState before = ReadFpState();
    auto result = op();
    const bool restored = ReadFpState() == before;
    LeaveCaller();
    return Seen { std::move(result), restored };
}

} // namespace callers
