// The extended type in software, for processors without the x87 unit: the
// same 80-bit format, and for every operation the same result bits and the
// same fault flags as the x87 instruction it stands for, so that a value
// prints the same digits everywhere. Included through runtime/extended.h.
//
// Encodings as the x87 unit reads them: exponent field 0 holds zeros and
// denormals (a set leading bit there is a pseudo-denormal, read as a
// denormal); fields 1..32766 need the leading bit (without it the operand is
// unsupported); field 32767 with the leading bit is infinity or a NaN (quiet
// when bit 62 is set), without it unsupported. An unsupported operand, like a
// signalling NaN, raises invalid; where a NaN is made from nothing it is the
// indefinite: sign set, significand 0xC000000000000000.
//
// The arithmetic always rounds to nearest with a 64-bit significand, with all
// faults masked: the one setting the core computes in. The control word is
// kept only so that it reads back as written.
#pragma once

#include <cstdint>

namespace rtl::soft {

class Extended
{
public:
    Extended() = default; // +0

    static constexpr Extended FromBits(std::uint16_t signExponent, std::uint64_t significand)
    {
        Extended e;
        e.SignExponent = signExponent;
        e.Significand = significand;
        return e;
    }
    ExtendedBits Bits() const { return { SignExponent, Significand }; }

    // Exact. A signalling NaN becomes quiet and raises invalid; a denormal
    // Double or float raises denormal, as the load instruction does.
    static Extended FromInt(std::int64_t n);
    // Its own form is a copy; a Double is taken apart by a call.
    static constexpr bool DoubleLoadsFaster = false;
    static Extended FromDouble(double d);
    static Extended FromFloat(float f);

    // Narrowing rounds to nearest; beyond the Double range it raises
    // overflow (and gives infinity), below it underflow when inexact.
    double ToDouble() const;
    void StoreDouble(double &into) const { into = ToDouble(); }
    // Rounds to nearest; outside the 64-bit range, for infinity and NaN it
    // raises invalid and gives the integer indefinite 0x8000000000000000.
    std::int64_t ToInt() const;

    friend Extended operator+(Extended a, Extended b) { return Add(a, b, false); }
    friend Extended operator-(Extended a, Extended b) { return Add(a, b, true); }
    friend Extended operator*(Extended a, Extended b) { return Multiply(a, b); }
    friend Extended operator/(Extended a, Extended b) { return Divide(a, b); }

    // Sign changes are exact and raise nothing, whatever the encoding.
    Extended operator-() const { return FromBits(SignExponent ^ 0x8000u, Significand); }
    Extended Abs() const { return FromBits(SignExponent & 0x7FFFu, Significand); }

    // To the nearest integer, ties to even; inexact when the value changes.
    Extended RoundToInteger() const;

    // Quiet comparisons: a NaN compares unordered (every relation false but
    // !=); only a signalling NaN or an unsupported encoding raises invalid.
    friend bool operator<(Extended a, Extended b) { return Compare(b, a) == Above; }
    friend bool operator>(Extended a, Extended b) { return Compare(a, b) == Above; }
    friend bool operator<=(Extended a, Extended b)
    {
        const Order order = Compare(b, a);
        return order == Above || order == Equal;
    }
    friend bool operator>=(Extended a, Extended b) { return b <= a; }
    friend bool operator==(Extended a, Extended b) { return Compare(a, b) == Equal; }
    friend bool operator!=(Extended a, Extended b) { return !(a == b); }

    bool IsNegative() const { return (SignExponent & 0x8000u) != 0; }
    int ExponentField() const { return SignExponent & 0x7FFF; }

private:
    enum Order { Below, Equal, Above, Unordered };
    static Order Compare(Extended a, Extended b);
    static Extended Add(Extended a, Extended b, bool subtract);
    static Extended Multiply(Extended a, Extended b);
    static Extended Divide(Extended a, Extended b);

    std::uint64_t Significand = 0;
    std::uint16_t SignExponent = 0;
};

namespace fpu {

// The sticky flags (x87 bit order) and the control word of this thread.
unsigned ReadFlags();
void ClearFlags();
void WriteFlags(unsigned flags);
std::uint16_t ReadControl();
void WriteControl(std::uint16_t control);

// Masked exceptions, 64-bit significand, round to nearest.
constexpr std::uint16_t StandardControl = 0x037F;

} // namespace fpu
} // namespace rtl::soft
