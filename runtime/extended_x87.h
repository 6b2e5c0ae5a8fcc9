// The extended type on the x87 unit: long double with a 64-bit significand.
// Included through runtime/extended.h, which picks the type the core uses.
//
// Every operation is one x87 instruction in an asm statement of its own, so
// the compiler can neither fold it at compile time (which would lose the fault
// flags) nor move it across the flag reads in the fpu namespace. All x87
// exceptions stay masked; faults are found by reading the sticky status flags
// after each step, never by traps.
#pragma once

#include <cstdint>
#include <cstring>

namespace rtl::x87 {

class Extended
{
public:
    Extended() = default; // +0

    // constexpr, so that tables of values are built when compiled.
    static constexpr Extended FromBits(std::uint16_t signExponent, std::uint64_t significand)
    {
        struct Layout
        {
            std::uint64_t Significand;
            std::uint16_t SignExponent;
            std::uint16_t Padding[(sizeof(long double) - 10) / 2];
        };
        static_assert(sizeof(Layout) == sizeof(long double));
        Extended e;
        e.Value = __builtin_bit_cast(long double, Layout { significand, signExponent, {} });
        return e;
    }
    // Stored by an instruction of its own into ten bytes that are read back
    // at the same places and widths: the value stays in its register for the
    // steps that follow, and the reads take the stored bytes straight from
    // the store, which a wider read of the whole object would wait for.
    ExtendedBits Bits() const
    {
        unsigned char stored[10];
        long double v = Value;
        asm volatile("fstpt %0" : "=m"(stored) : "t"(v) : "st");
        ExtendedBits b;
        std::memcpy(&b.Significand, stored, 8);
        std::memcpy(&b.SignExponent, stored + 8, 2);
        return b;
    }

    // Widening is exact; a signalling NaN operand raises invalid, as the
    // load instruction does.
    static Extended FromInt(std::int64_t n)
    {
        Extended e;
        asm volatile("fildll %1" : "=t"(e.Value) : "m"(n));
        return e;
    }
    // Loading a Double is one simple step of the unit; loading the type's
    // own ten bytes is a long sequence of them. So a value that a Double
    // holds exactly is better kept as one.
    static constexpr bool DoubleLoadsFaster = true;

    // By reference, as a float is: a Double of a table is loaded from the
    // table itself, not first copied to another register and stored again
    // for the load.
    static Extended FromDouble(const double &d)
    {
        Extended e;
        asm volatile("fldl %1" : "=t"(e.Value) : "m"(d));
        return e;
    }
    static Extended FromFloat(const float &f)
    {
        Extended e;
        asm volatile("flds %1" : "=t"(e.Value) : "m"(f));
        return e;
    }

    // Narrowing rounds to nearest; beyond the Double range it raises
    // overflow (and gives infinity), below it underflow.
    double ToDouble() const
    {
        double d;
        StoreDouble(d);
        return d;
    }
    // Stored where the caller keeps it: a Double that is loaded again is
    // then read from where the unit put it, not first copied to another
    // register and stored once more.
    void StoreDouble(double &into) const
    {
        long double v = Value;
        asm volatile("fstpl %0" : "=m"(into) : "t"(v) : "st");
    }
    // For a value already integral and within the 64-bit range; otherwise
    // invalid is raised and the result is the integer indefinite.
    std::int64_t ToInt() const
    {
        std::int64_t n;
        long double v = Value;
        asm volatile("fistpll %0" : "=m"(n) : "t"(v) : "st");
        return n;
    }

    friend Extended operator+(Extended a, Extended b) { return Op2<0>(a, b); }
    friend Extended operator-(Extended a, Extended b) { return Op2<1>(a, b); }
    friend Extended operator*(Extended a, Extended b) { return Op2<2>(a, b); }
    friend Extended operator/(Extended a, Extended b) { return Op2<3>(a, b); }

    // Sign changes are exact and raise nothing.
    Extended operator-() const
    {
        Extended e;
        asm volatile("fchs" : "=t"(e.Value) : "0"(Value));
        return e;
    }
    Extended Abs() const
    {
        Extended e;
        asm volatile("fabs" : "=t"(e.Value) : "0"(Value));
        return e;
    }

    // To the nearest integer, ties to even.
    Extended RoundToInteger() const
    {
        Extended e;
        asm volatile("frndint" : "=t"(e.Value) : "0"(Value));
        return e;
    }

    // Quiet comparisons: a NaN compares unordered (every relation false but
    // !=); only a signalling NaN or an unsupported encoding raises invalid.
    friend bool operator<(Extended a, Extended b) { return Compare(b, a) == Above; }
    friend bool operator>(Extended a, Extended b) { return Compare(a, b) == Above; }
    friend bool operator<=(Extended a, Extended b)
    {
        return Compare(b, a) == AboveOrEqual || Compare(b, a) == Above;
    }
    friend bool operator>=(Extended a, Extended b) { return b <= a; }
    friend bool operator==(Extended a, Extended b) { return Compare(a, b) == AboveOrEqual; }
    friend bool operator!=(Extended a, Extended b) { return !(a == b); }

    bool IsNegative() const { return (Bits().SignExponent & 0x8000) != 0; }
    int ExponentField() const { return Bits().SignExponent & 0x7FFF; }

private:
    enum Order { Below, AboveOrEqual, Above, Unordered };
    // fucomip sets ZF, PF, CF: a > b: 000; a < b: 001; equal: 100; unordered: 111.
    static Order Compare(Extended a, Extended b)
    {
        unsigned char above, equal, unordered;
        asm volatile("fucomip %%st(1), %%st\n\t"
                     "fstp %%st(0)\n\t"
                     "seta %0\n\tsete %1\n\tsetp %2"
                     : "=r"(above), "=r"(equal), "=r"(unordered)
                     : "t"(a.Value), "u"(b.Value)
                     : "st", "st(1)", "cc");
        if (unordered)
            return Unordered;
        if (above)
            return Above;
        return equal ? AboveOrEqual : Below;
    }

    template <int Kind> static Extended Op2(Extended a, Extended b)
    {
        Extended e;
        if constexpr (Kind == 0)
            asm volatile("faddp" : "=t"(e.Value) : "0"(a.Value), "u"(b.Value) : "st(1)");
        else if constexpr (Kind == 1)
            asm volatile("fsubp" : "=t"(e.Value) : "0"(a.Value), "u"(b.Value) : "st(1)");
        else if constexpr (Kind == 2)
            asm volatile("fmulp" : "=t"(e.Value) : "0"(a.Value), "u"(b.Value) : "st(1)");
        else
            asm volatile("fdivp" : "=t"(e.Value) : "0"(a.Value), "u"(b.Value) : "st(1)");
        return e;
    }

    long double Value = 0.0L;
};

namespace fpu {

// The status flags and the control word of the x87 unit.
inline unsigned ReadFlags()
{
    std::uint16_t sw;
    asm volatile("fnstsw %0" : "=am"(sw));
    return sw & 0x3Fu;
}
inline void ClearFlags()
{
    asm volatile("fnclex");
}
inline std::uint16_t ReadControl()
{
    std::uint16_t cw;
    asm volatile("fnstcw %0" : "=m"(cw));
    return cw;
}
inline void WriteControl(std::uint16_t cw)
{
    asm volatile("fldcw %0" ::"m"(cw));
}

// Puts the given flags back exactly. The environment is stored and loaded
// whole so that the register tags of values still live on the stack are
// kept as they are.
inline void WriteFlags(unsigned flags)
{
    struct
    {
        std::uint32_t Control, Status, Tag, Rest[4];
    } env;
    asm volatile("fnstenv %0" : "=m"(env));
    env.Status = (env.Status & ~0xBFu) | (flags & 0x3Fu); // summary bit 7 off: nothing pending
    asm volatile("fldenv %0" ::"m"(env));
}

// Masked exceptions, 64-bit significand, round to nearest.
constexpr std::uint16_t StandardControl = 0x037F;

} // namespace fpu
} // namespace rtl::x87
