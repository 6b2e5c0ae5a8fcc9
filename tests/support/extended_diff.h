// Runs one extended operation on the x87 unit and on the software type and
// tells whether both gave the same bits and the same fault flags. Shared by
// the differential test, the pinned cases and the fuzz target; the x87 side
// exists only where the processor has the unit (ZINTARO_HAVE_X87).
#pragma once

#include "runtime/extended.h"

#include <cstdint>
#include <cstring>
#include <ostream>

namespace extended_diff {

enum class Op : std::uint8_t {
    Add,
    Subtract,
    Multiply,
    Divide,
    Compare,
    RoundToInteger,
    ToDouble,
    ToInt,
    FromDouble,
    FromFloat,
    FromInt,
    Negate,
    Abs,
};
constexpr int OpCount = 13;

inline const char *OpName(Op op)
{
    static const char *const names[OpCount]
        = { "Add", "Subtract", "Multiply", "Divide", "Compare", "RoundToInteger", "ToDouble",
              "ToInt", "FromDouble", "FromFloat", "FromInt", "Negate", "Abs" };
    return names[static_cast<int>(op)];
}
// GoogleTest prints a parameter with this: the name, not the byte.
inline void PrintTo(Op op, std::ostream *os)
{
    *os << OpName(op);
}

// Operands: a and b as extended bits; the From* operations read the raw
// 64 bits of a's significand as their Double, float (low 32 bits) or integer.
struct Case
{
    Op Operation;
    rtl::ExtendedBits A, B;
};

struct Outcome
{
    std::uint16_t SignExponent = 0; // extended results
    std::uint64_t Bits = 0; // extended significand, Double bits, integer, relations
    unsigned Flags = 0;
    friend bool operator==(const Outcome &, const Outcome &) = default;
};

#if defined(ZINTARO_HAVE_X87)
struct X87
{
    using E = rtl::x87::Extended;
    static void Clear() { rtl::x87::fpu::ClearFlags(); }
    static unsigned Flags() { return rtl::x87::fpu::ReadFlags(); }
};
#endif
struct Soft
{
    using E = rtl::soft::Extended;
    static void Clear() { rtl::soft::fpu::ClearFlags(); }
    static unsigned Flags() { return rtl::soft::fpu::ReadFlags(); }
};

template <class Path> Outcome Run(const Case &c)
{
    using E = typename Path::E;
    const E a = E::FromBits(c.A.SignExponent, c.A.Significand);
    const E b = E::FromBits(c.B.SignExponent, c.B.Significand);
    const std::uint64_t raw = c.A.Significand;
    Outcome out;
    E r;
    bool extendedResult = true;
    Path::Clear();
    switch (c.Operation) {
    case Op::Add:
        r = a + b;
        break;
    case Op::Subtract:
        r = a - b;
        break;
    case Op::Multiply:
        r = a * b;
        break;
    case Op::Divide:
        r = a / b;
        break;
    case Op::Compare:
        out.Bits = (a < b ? 1u : 0u) | (a == b ? 2u : 0u) | (a > b ? 4u : 0u) | (a <= b ? 8u : 0u)
            | (a >= b ? 16u : 0u) | (a != b ? 32u : 0u);
        extendedResult = false;
        break;
    case Op::RoundToInteger:
        r = a.RoundToInteger();
        break;
    case Op::ToDouble: {
        const double d = a.ToDouble();
        std::memcpy(&out.Bits, &d, sizeof d);
        extendedResult = false;
        break;
    }
    case Op::ToInt:
        out.Bits = static_cast<std::uint64_t>(a.ToInt());
        extendedResult = false;
        break;
    case Op::FromDouble: {
        double d;
        std::memcpy(&d, &raw, sizeof d);
        r = E::FromDouble(d);
        break;
    }
    case Op::FromFloat: {
        const auto low = static_cast<std::uint32_t>(raw);
        float f;
        std::memcpy(&f, &low, sizeof f);
        r = E::FromFloat(f);
        break;
    }
    case Op::FromInt:
        r = E::FromInt(static_cast<std::int64_t>(raw));
        break;
    case Op::Negate:
        r = -a;
        break;
    case Op::Abs:
        r = a.Abs();
        break;
    }
    out.Flags = Path::Flags();
    if (extendedResult) {
        const rtl::ExtendedBits bits = r.Bits();
        out.SignExponent = bits.SignExponent;
        out.Bits = bits.Significand;
    }
    return out;
}

inline std::ostream &operator<<(std::ostream &os, const Outcome &o)
{
    const auto flags = os.flags();
    os << std::hex << "{" << o.SignExponent << ":" << o.Bits << " flags " << o.Flags << "}";
    os.flags(flags);
    return os;
}

inline std::ostream &operator<<(std::ostream &os, const Case &c)
{
    const auto flags = os.flags();
    os << OpName(c.Operation) << std::hex << " a=" << c.A.SignExponent << ":" << c.A.Significand
       << " b=" << c.B.SignExponent << ":" << c.B.Significand;
    os.flags(flags);
    return os;
}

#if defined(ZINTARO_HAVE_X87)
// Both paths, each from clear flags, which are cleared again afterwards.
struct Comparison
{
    Outcome Hardware, Software;
    bool Same() const { return Hardware == Software; }
};

inline Comparison Compare(const Case &c)
{
    Comparison result { Run<X87>(c), Run<Soft>(c) };
    X87::Clear();
    Soft::Clear();
    return result;
}
#endif

// A deterministic stream of operands aimed at the edges of the format.
class Generator
{
public:
    explicit Generator(std::uint64_t seed)
        : State(seed)
    { }

    std::uint64_t Next()
    {
        std::uint64_t z = (State += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    unsigned Below(unsigned n) { return static_cast<unsigned>(Next() % n); }

    // Significands with long runs of ones or zeros, single bits, halfway tails.
    std::uint64_t Significand()
    {
        switch (Below(10)) {
        case 0:
            return Next();
        case 8:
            return ~std::uint64_t { 0 } - Below(16); // products next to a power of two
        case 9:
            return 0x8000000000000000u + Below(16);
        case 1:
            return ~std::uint64_t { 0 } << Below(64);
        case 2:
            return ~std::uint64_t { 0 } >> Below(64);
        case 3:
            return std::uint64_t { 1 } << Below(64);
        case 4:
            return Next() & (Next() | Next()); // sparse-ish
        case 5:
            return Next() | Next() | Next(); // dense
        case 6:
            return (Next() >> Below(64)) | (std::uint64_t { 1 } << Below(64));
        default:
            return Next() ^ (std::uint64_t { 1 } << Below(64));
        }
    }

    std::uint16_t ExponentField()
    {
        switch (Below(8)) {
        case 0:
            return static_cast<std::uint16_t>(Below(0x8000));
        case 1:
            return static_cast<std::uint16_t>(Below(80)); // denormal side
        case 2:
            return static_cast<std::uint16_t>(0x7FFF - Below(80)); // overflow side
        case 3:
            return 0;
        case 4:
            return 0x7FFF;
        case 5:
            return static_cast<std::uint16_t>(16383 - 70 + Below(140)); // around 1
        default:
            return static_cast<std::uint16_t>(16383 - 1100 + Below(2200)); // Double range
        }
    }

    rtl::ExtendedBits Value()
    {
        const std::uint16_t sign = (Next() & 1) ? 0x8000 : 0;
        switch (Below(16)) {
        case 0: // any 80 bits at all: unsupported encodings, NaNs, pseudo-denormals
            return { static_cast<std::uint16_t>(Next()), Next() };
        case 1: { // the special values
            static const rtl::ExtendedBits specials[] = {
                { 0, 0 }, { 0x7FFF, 0x8000000000000000u }, // infinity
                { 0x7FFF, 0xC000000000000000u }, // quiet NaN
                { 0x7FFF, 0xC000000000000001u }, { 0x7FFF, 0x8000000000000001u }, // signalling NaN
                { 0x7FFF, 0xA000000000000000u }, { 0x7FFF, 0x0000000000000001u }, // pseudo-NaN
                { 0x7FFF, 0 }, // pseudo-infinity
                { 0x3FFF, 0x4000000000000000u }, // unnormal
                { 0, 0x8000000000000000u }, // pseudo-denormal
                { 0, 1 }, // smallest denormal
                { 0, 0x7FFFFFFFFFFFFFFFu }, // largest denormal
                { 1, 0x8000000000000000u }, // smallest normal
                { 0x7FFE, 0xFFFFFFFFFFFFFFFFu }, // largest finite
                { 0x3FFF, 0x8000000000000000u }, // 1
            };
            const auto &s = specials[Below(sizeof specials / sizeof specials[0])];
            return { static_cast<std::uint16_t>(s.SignExponent | sign), s.Significand };
        }
        case 2: // denormals and pseudo-denormals
            return { sign, Significand() >> Below(64) };
        default: {
            const std::uint16_t field = ExponentField();
            std::uint64_t sig = Significand();
            if (field != 0 && Below(64) != 0)
                sig |= 0x8000000000000000u; // mostly supported encodings
            return { static_cast<std::uint16_t>(sign | field), sig };
        }
        }
    }

    // A second operand related to the first: near it (cancellation), near
    // its reciprocal scale (products and quotients at the range limits), or
    // shifted so the sum has a halfway tail.
    rtl::ExtendedBits Partner(const rtl::ExtendedBits &a, Op op)
    {
        const std::uint16_t sign = (Next() & 1) ? 0x8000 : 0;
        const int field = a.SignExponent & 0x7FFF;
        switch (Below(6)) {
        case 0:
        case 1:
            return Value();
        case 2: { // same magnitude give or take a few units: cancellation, equality
            const std::uint64_t delta = Next() & 0xFF;
            return { static_cast<std::uint16_t>(sign | field),
                (Next() & 1) ? a.Significand + delta : a.Significand - delta };
        }
        case 3: { // exponents apart by about the significand width: round bits
            const int apart = static_cast<int>(Below(140)) - 70;
            return { static_cast<std::uint16_t>(sign | Clamp(field - apart)),
                Significand() | 0x8000000000000000u };
        }
        default: { // the result near the top or the bottom of the range
            int target;
            switch (Below(3)) {
            case 0:
                target = 0x7FFE - static_cast<int>(Below(3));
                break;
            case 1:
                target = 1 - static_cast<int>(Below(70));
                break;
            default:
                target = 1 + static_cast<int>(Below(3));
                break;
            }
            int other = op == Op::Divide ? field - target + 16383 : target - field + 16383;
            other += static_cast<int>(Below(3)) - 1;
            std::uint64_t sig = Significand() | 0x8000000000000000u;
            if (Below(4) == 0)
                sig = a.Significand | 0x8000000000000000u;
            return { static_cast<std::uint16_t>(sign | Clamp(other)), sig };
        }
        }
    }

    // A raw Double, float or integer for the From* operations, and values
    // next to the Double range edges for ToDouble.
    std::uint64_t RawDouble()
    {
        const std::uint64_t sign = (Next() & 1) << 63;
        switch (Below(6)) {
        case 0:
            return Next();
        case 1:
            return sign | (Next() & 0x000FFFFFFFFFFFFFu); // denormal
        case 2:
            return sign | 0x7FF0000000000000u | (Next() >> Below(64 - 11) >> 12); // NaN, infinity
        default:
            return sign | (static_cast<std::uint64_t>(Below(0x7FF)) << 52) | (Significand() >> 12);
        }
    }
    std::uint64_t RawFloat()
    {
        const std::uint32_t sign = static_cast<std::uint32_t>(Next() & 1) << 31;
        switch (Below(4)) {
        case 0:
            return Next() & 0xFFFFFFFFu;
        case 1:
            return sign | static_cast<std::uint32_t>(Next() & 0x007FFFFFu);
        case 2:
            return sign | 0x7F800000u | static_cast<std::uint32_t>(Next() >> Below(41) >> 41);
        default:
            return sign | (Below(0xFF) << 23) | static_cast<std::uint32_t>(Significand() >> 41);
        }
    }
    std::uint64_t RawInt()
    {
        switch (Below(3)) {
        case 0:
            return Next();
        case 1:
            return Significand();
        default:
            return Next() >> Below(64);
        }
    }
    rtl::ExtendedBits NearDoubleEdge()
    {
        const std::uint16_t sign = (Next() & 1) ? 0x8000 : 0;
        static const int edges[]
            = { 16383 + 1023, 16383 + 1024, 16383 - 1022, 16383 - 1023, 16383 - 1074, 16383 - 1075,
                  16383 - 1076, 16383 + 62, 16383 + 63, 16383 + 64, 16383 - 1, 16383 };
        const int field
            = edges[Below(sizeof edges / sizeof edges[0])] + static_cast<int>(Below(5)) - 2;
        return { static_cast<std::uint16_t>(sign | field), Significand() | 0x8000000000000000u };
    }

    Case Draw(Op op)
    {
        Case c { op, Value(), {} };
        switch (op) {
        case Op::FromDouble:
            c.A.Significand = RawDouble();
            break;
        case Op::FromFloat:
            c.A.Significand = RawFloat();
            break;
        case Op::FromInt:
            c.A.Significand = RawInt();
            break;
        case Op::ToDouble:
        case Op::ToInt:
        case Op::RoundToInteger:
            if (Below(2) == 0)
                c.A = NearDoubleEdge();
            break;
        default:
            c.B = Partner(c.A, op);
            break;
        }
        if (Below(8) == 0 && op <= Op::Compare) {
            const rtl::ExtendedBits t = c.A;
            c.A = c.B;
            c.B = t;
        }
        return c;
    }

private:
    static int Clamp(int field) { return field < 0 ? 0 : field > 0x7FFF ? 0x7FFF : field; }
    std::uint64_t State;
};

} // namespace extended_diff
