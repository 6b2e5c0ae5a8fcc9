// The software extended type. Every operation unpacks its operands into a
// sign, an unbounded biased exponent and a 64-bit significand with the
// leading bit set, works out the exact result (or one with the same rounding
// behaviour: a 64-bit head plus a tail word whose top bit is the round bit and
// whose other bits are non-zero exactly when something below was lost), and
// rounds once, in RoundAndPack, the way the x87 unit rounds with 64-bit
// precision and masked exceptions.
//
// The portable code is compiled on every processor so that the x87 build can
// compare against it.
#include "runtime/extended.h"

#include <bit>
#include <cstring>

namespace rtl::soft {
namespace {

constexpr unsigned FlagInvalid = 0x01;
constexpr unsigned FlagDenormal = 0x02;
constexpr unsigned FlagZeroDivide = 0x04;
constexpr unsigned FlagOverflow = 0x08;
constexpr unsigned FlagUnderflow = 0x10;
constexpr unsigned FlagInexact = 0x20;
constexpr unsigned AllFlags = 0x3F;

struct Environment
{
    unsigned Flags = 0;
    std::uint16_t Control = fpu::StandardControl;
};
thread_local Environment Fpu;

void Raise(unsigned flags)
{
    Fpu.Flags |= flags;
}

constexpr std::uint16_t SignBit = 0x8000;
constexpr int MaxExponentField = 0x7FFF;
constexpr int Bias = 16383;
constexpr std::uint64_t LeadingBit = 0x8000000000000000u;
constexpr std::uint64_t QuietBit = 0x4000000000000000u;

// The x87 unit calls a result tiny when it lies below the smallest normal
// after rounding to 64 bits with an unbounded exponent, and raises underflow
// (masked) only for a tiny result that is also inexact.

enum class Kind { Zero, Finite, Infinity, QuietNaN, SignallingNaN, Unsupported };

struct Operand
{
    Kind Class;
    bool Negative;
    bool Denormal; // a denormal or pseudo-denormal encoding
    int Exponent; // biased, of Significand read as 1.xxx; below 1 for denormals
    std::uint64_t Significand; // leading bit set for Finite; raw for NaNs
};

Operand Unpack(Extended value)
{
    const ExtendedBits bits = value.Bits();
    Operand op { Kind::Finite, (bits.SignExponent & SignBit) != 0, false,
        bits.SignExponent & MaxExponentField, bits.Significand };
    if (op.Exponent == 0) {
        if (op.Significand == 0) {
            op.Class = Kind::Zero;
            return op;
        }
        op.Denormal = true;
        const int shift = std::countl_zero(op.Significand);
        op.Significand <<= shift;
        op.Exponent = 1 - shift;
    } else if ((op.Significand & LeadingBit) == 0) {
        op.Class = Kind::Unsupported;
    } else if (op.Exponent == MaxExponentField) {
        if ((op.Significand << 1) == 0)
            op.Class = Kind::Infinity;
        else
            op.Class = (op.Significand & QuietBit) ? Kind::QuietNaN : Kind::SignallingNaN;
    }
    return op;
}

bool IsNaN(const Operand &op)
{
    return op.Class == Kind::QuietNaN || op.Class == Kind::SignallingNaN;
}

Extended Pack(bool negative, int exponentField, std::uint64_t significand)
{
    return Extended::FromBits(static_cast<std::uint16_t>(
                                  (negative ? SignBit : 0u) | static_cast<unsigned>(exponentField)),
        significand);
}

Extended Indefinite()
{
    return Pack(true, MaxExponentField, LeadingBit | QuietBit);
}
Extended Infinity(bool negative)
{
    return Pack(negative, MaxExponentField, LeadingBit);
}
Extended Zero(bool negative)
{
    return Pack(negative, 0, 0);
}
Extended Quieted(const Operand &nan)
{
    return Pack(nan.Negative, MaxExponentField, nan.Significand | QuietBit);
}

// The round step of every arithmetic operation. The exact result is
// (head + tail / 2^64) * 2^(exponent - Bias - 63), head with its leading bit
// set; the exponent may lie far outside the format.
Extended RoundAndPack(bool negative, int exponent, std::uint64_t head, std::uint64_t tail)
{
    if (exponent < 1) {
        // Tiny unless rounding to 64 bits would carry it up to the smallest normal.
        const bool tiny = exponent < 0 || head != ~std::uint64_t { 0 } || (tail & LeadingBit) == 0;
        const int shift = 1 - exponent;
        bool lost;
        if (shift < 64) {
            lost = (tail << (64 - shift)) != 0;
            tail = (tail >> shift) | (head << (64 - shift));
            head >>= shift;
        } else if (shift < 128) {
            lost = tail != 0 || (shift > 64 && (head << (128 - shift)) != 0);
            tail = shift == 64 ? head : head >> (shift - 64);
            head = 0;
        } else {
            lost = true; // head is never zero
            tail = 0;
            head = 0;
        }
        if (lost)
            tail |= 1;
        if ((tail & LeadingBit) && ((tail << 1) != 0 || (head & 1)))
            ++head; // cannot carry out: head is below 2^63 here
        if (tail != 0)
            Raise(tiny ? FlagInexact | FlagUnderflow : FlagInexact);
        return Pack(negative, (head & LeadingBit) ? 1 : 0, head);
    }
    if ((tail & LeadingBit) && ((tail << 1) != 0 || (head & 1))) {
        if (++head == 0) {
            head = LeadingBit;
            ++exponent;
        }
    }
    if (exponent >= MaxExponentField) {
        Raise(FlagOverflow | FlagInexact);
        return Infinity(negative);
    }
    if (tail != 0)
        Raise(FlagInexact);
    return Pack(negative, exponent, head);
}

Extended Exact(const Operand &op)
{
    return RoundAndPack(op.Negative, op.Exponent, op.Significand, 0);
}

// The NaN rules of the binary operations: an unsupported operand gives the
// indefinite; otherwise a signalling NaN raises invalid, and the result is the
// NaN operand, quieted; of a quiet and a signalling NaN the quiet one; of two
// of a kind the one with the larger significand.
bool TakeSpecialOperands(const Operand &a, const Operand &b, Extended &result)
{
    if (a.Class == Kind::Unsupported || b.Class == Kind::Unsupported) {
        Raise(FlagInvalid);
        result = Indefinite();
        return true;
    }
    const bool nanA = IsNaN(a), nanB = IsNaN(b);
    if (!nanA && !nanB)
        return false;
    if (a.Class == Kind::SignallingNaN || b.Class == Kind::SignallingNaN)
        Raise(FlagInvalid);
    if (nanA && nanB) {
        if (a.Class != b.Class)
            result = Quieted(a.Class == Kind::QuietNaN ? a : b);
        else if (a.Significand != b.Significand)
            result = Quieted(a.Significand > b.Significand ? a : b);
        else
            result = Quieted(a.Negative ? b : a);
    } else {
        result = Quieted(nanA ? a : b);
    }
    return true;
}

void RaiseDenormal(const Operand &a, const Operand &b)
{
    if (a.Denormal || b.Denormal)
        Raise(FlagDenormal);
}

// 128-bit helpers on a head:tail pair.
struct Wide
{
    std::uint64_t Head, Tail;
};

Wide MultiplyWide(std::uint64_t a, std::uint64_t b)
{
#if defined(__SIZEOF_INT128__) && !defined(ZINTARO_SOFT_NO_INT128)
    __extension__ using U128 = unsigned __int128;
    const U128 p = static_cast<U128>(a) * b;
    return { static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p) };
#else
    const std::uint64_t aLow = a & 0xFFFFFFFFu, aHigh = a >> 32;
    const std::uint64_t bLow = b & 0xFFFFFFFFu, bHigh = b >> 32;
    const std::uint64_t low = aLow * bLow;
    const std::uint64_t mid1 = aHigh * bLow, mid2 = aLow * bHigh;
    const std::uint64_t high = aHigh * bHigh;
    const std::uint64_t middle = (low >> 32) + (mid1 & 0xFFFFFFFFu) + (mid2 & 0xFFFFFFFFu);
    return { high + (mid1 >> 32) + (mid2 >> 32) + (middle >> 32),
        (middle << 32) | (low & 0xFFFFFFFFu) };
#endif
}

// (head:tail) / divisor for head < divisor, divisor with its leading bit set:
// the 64-bit quotient and the remainder.
std::uint64_t DivideWide(
    std::uint64_t head, std::uint64_t tail, std::uint64_t divisor, std::uint64_t &remainder)
{
#if defined(__SIZEOF_INT128__) && !defined(ZINTARO_SOFT_NO_INT128)
    __extension__ using U128 = unsigned __int128;
    const U128 n = (static_cast<U128>(head) << 64) | tail;
    remainder = static_cast<std::uint64_t>(n % divisor);
    return static_cast<std::uint64_t>(n / divisor);
#else
    std::uint64_t quotient = 0;
    for (int i = 0; i < 64; ++i) {
        const bool carry = (head & LeadingBit) != 0;
        head = (head << 1) | (tail >> 63);
        tail <<= 1;
        quotient <<= 1;
        if (carry || head >= divisor) {
            head -= divisor;
            quotient |= 1;
        }
    }
    remainder = head;
    return quotient;
#endif
}

// Shifts right by count with every lost bit folded into the lowest bit.
Wide ShiftRightSticky(Wide w, int count)
{
    if (count == 0)
        return w;
    if (count < 64) {
        const bool lost = (w.Tail << (64 - count)) != 0;
        return { w.Head >> count, (w.Tail >> count) | (w.Head << (64 - count)) | (lost ? 1u : 0u) };
    }
    if (count < 128) {
        const bool lost = w.Tail != 0 || (count > 64 && (w.Head << (128 - count)) != 0);
        return { 0, (count == 64 ? w.Head : w.Head >> (count - 64)) | (lost ? 1u : 0u) };
    }
    return { 0, (w.Head | w.Tail) != 0 ? 1u : 0u };
}

Wide ShiftLeft(Wide w, int count)
{
    if (count == 0)
        return w;
    if (count < 64)
        return { (w.Head << count) | (w.Tail >> (64 - count)), w.Tail << count };
    return { w.Tail << (count - 64), 0 };
}

// Magnitude order of two finite operands.
bool MagnitudeBelow(const Operand &a, const Operand &b)
{
    return a.Exponent != b.Exponent ? a.Exponent < b.Exponent : a.Significand < b.Significand;
}

// The integer nearest to a finite operand (ties to even), as a magnitude:
// exact is false when it differs; overflow when it needs 65 bits or more.
struct Rounded
{
    std::uint64_t Magnitude;
    bool Exact;
    bool TooLarge; // 2^64 or more
};

Rounded NearestInteger(const Operand &op)
{
    const int unbiased = op.Exponent - Bias;
    if (unbiased >= 64)
        return { 0, true, true };
    if (unbiased == 63)
        return { op.Significand, true, false };
    if (unbiased < 0) {
        // Below 1: to 1 only above one half.
        const bool up = unbiased == -1 && op.Significand != LeadingBit;
        return { up ? 1u : 0u, false, false };
    }
    const int fractionBits = 63 - unbiased;
    const std::uint64_t fraction = op.Significand & ((std::uint64_t { 1 } << fractionBits) - 1);
    std::uint64_t whole = op.Significand >> fractionBits;
    const std::uint64_t half = std::uint64_t { 1 } << (fractionBits - 1);
    if (fraction > half || (fraction == half && (whole & 1)))
        ++whole; // at most 2^63: no carry out
    return { whole, fraction == 0, false };
}

Extended FromMagnitude(bool negative, std::uint64_t magnitude)
{
    if (magnitude == 0)
        return Zero(negative);
    const int shift = std::countl_zero(magnitude);
    return Pack(negative, Bias + 63 - shift, magnitude << shift);
}

} // namespace

Extended Extended::FromInt(std::int64_t n)
{
    if (n == 0)
        return Extended();
    const std::uint64_t magnitude
        = n < 0 ? 0u - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    return FromMagnitude(n < 0, magnitude);
}

namespace {

// Widening from an IEEE binary format with the given field widths.
Extended Widen(std::uint64_t bits, int fractionBits, int exponentBits)
{
    const bool negative = (bits >> (fractionBits + exponentBits)) != 0;
    const int maxField = (1 << exponentBits) - 1;
    const int field = static_cast<int>(bits >> fractionBits) & maxField;
    const std::uint64_t fraction = bits & ((std::uint64_t { 1 } << fractionBits) - 1);
    const int formatBias = maxField >> 1;
    const int toTop = 63 - fractionBits;
    if (field == maxField) {
        if (fraction == 0)
            return Infinity(negative);
        std::uint64_t significand = LeadingBit | (fraction << toTop);
        if ((significand & QuietBit) == 0) {
            Raise(FlagInvalid);
            significand |= QuietBit;
        }
        return Pack(negative, MaxExponentField, significand);
    }
    if (field == 0) {
        if (fraction == 0)
            return Zero(negative);
        Raise(FlagDenormal);
        const int shift = std::countl_zero(fraction);
        return Pack(
            negative, Bias + 63 - shift - (formatBias - 1 + fractionBits), fraction << shift);
    }
    return Pack(negative, field - formatBias + Bias, LeadingBit | (fraction << toTop));
}

} // namespace

Extended Extended::FromDouble(double d)
{
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return Widen(bits, 52, 11);
}

Extended Extended::FromFloat(float f)
{
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return Widen(bits, 23, 8);
}

double Extended::ToDouble() const
{
    const Operand op = Unpack(*this);
    const std::uint64_t sign = op.Negative ? std::uint64_t { 1 } << 63 : 0;
    std::uint64_t bits;
    switch (op.Class) {
    case Kind::Unsupported:
        Raise(FlagInvalid);
        bits = 0xFFF8000000000000u;
        break;
    case Kind::SignallingNaN:
        Raise(FlagInvalid);
        [[fallthrough]];
    case Kind::QuietNaN:
        bits = sign | 0x7FF8000000000000u | ((op.Significand >> 11) & 0x000FFFFFFFFFFFFFu);
        break;
    case Kind::Infinity:
        bits = sign | 0x7FF0000000000000u;
        break;
    case Kind::Zero:
        bits = sign;
        break;
    default: {
        // A store raises no denormal-operand fault, unlike arithmetic.
        const int unbiased = op.Exponent - Bias;
        if (unbiased > 1023) {
            Raise(FlagOverflow | FlagInexact);
            bits = sign | 0x7FF0000000000000u;
            break;
        }
        // 53 bits are kept in the normal range, fewer below 2^-1022.
        const int drop = unbiased >= -1022 ? 11 : 11 + (-1022 - unbiased);
        std::uint64_t kept, rest, half;
        if (drop < 64) {
            kept = op.Significand >> drop;
            rest = op.Significand & ((std::uint64_t { 1 } << drop) - 1);
            half = std::uint64_t { 1 } << (drop - 1);
        } else {
            kept = 0;
            rest = op.Significand;
            half = drop == 64 ? LeadingBit : 0; // beyond 64: below half, rounds to 0
        }
        const bool roundUp = half != 0 && (rest > half || (rest == half && (kept & 1)));
        // Tiny: below 2^-1022 even after rounding to 53 bits.
        const bool tiny = unbiased < -1023
            || (unbiased == -1023
                && !((op.Significand >> 11) == 0x1FFFFFFFFFFFFFu
                    && (op.Significand & 0x7FFu) >= 0x400u));
        if (roundUp)
            ++kept;
        // The leading bit of kept lands on the exponent field's lowest bit, so a
        // carry out of the significand moves the exponent up by itself.
        const int base = unbiased >= -1022 ? unbiased + 1022 : 0;
        bits = (static_cast<std::uint64_t>(base) << 52) + kept;
        if ((bits >> 52) >= 0x7FF) {
            Raise(FlagOverflow | FlagInexact);
            bits = 0x7FF0000000000000u;
        } else if (rest != 0) {
            Raise(tiny ? FlagInexact | FlagUnderflow : FlagInexact);
        }
        bits |= sign;
        break;
    }
    }
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

std::int64_t Extended::ToInt() const
{
    constexpr std::int64_t IntegerIndefinite = INT64_MIN;
    const Operand op = Unpack(*this);
    if (op.Class == Kind::Zero)
        return 0;
    if (op.Class != Kind::Finite) {
        Raise(FlagInvalid);
        return IntegerIndefinite;
    }
    const Rounded r = NearestInteger(op);
    const std::uint64_t limit = op.Negative ? LeadingBit : LeadingBit - 1;
    if (r.TooLarge || r.Magnitude > limit) {
        Raise(FlagInvalid);
        return IntegerIndefinite;
    }
    if (!r.Exact)
        Raise(FlagInexact);
    return op.Negative ? static_cast<std::int64_t>(0u - r.Magnitude)
                       : static_cast<std::int64_t>(r.Magnitude);
}

Extended Extended::Add(Extended a, Extended b, bool subtract)
{
    Operand x = Unpack(a), y = Unpack(b);
    Extended result;
    if (TakeSpecialOperands(x, y, result))
        return result;
    if (subtract)
        y.Negative = !y.Negative;
    RaiseDenormal(x, y);
    if (x.Class == Kind::Infinity) {
        if (y.Class == Kind::Infinity && x.Negative != y.Negative) {
            Raise(FlagInvalid);
            return Indefinite();
        }
        return Infinity(x.Negative);
    }
    if (y.Class == Kind::Infinity)
        return Infinity(y.Negative);
    if (x.Class == Kind::Zero && y.Class == Kind::Zero)
        return Zero(x.Negative && y.Negative);
    if (y.Class == Kind::Zero)
        return Exact(x);
    if (x.Class == Kind::Zero)
        return Exact(y);

    if (MagnitudeBelow(x, y)) {
        const Operand t = x;
        x = y;
        y = t;
    }
    const Wide big { x.Significand, 0 };
    const Wide small = ShiftRightSticky({ y.Significand, 0 }, x.Exponent - y.Exponent);
    int exponent = x.Exponent;
    Wide sum;
    if (x.Negative == y.Negative) {
        sum.Tail = big.Tail + small.Tail;
        const std::uint64_t carryLow = sum.Tail < big.Tail ? 1 : 0;
        sum.Head = big.Head + small.Head + carryLow;
        const bool carry = sum.Head < big.Head || (carryLow && sum.Head == big.Head);
        if (carry) {
            sum = ShiftRightSticky(sum, 1);
            sum.Head |= LeadingBit;
            ++exponent;
        }
    } else {
        sum.Tail = big.Tail - small.Tail;
        sum.Head = big.Head - small.Head - (big.Tail < small.Tail ? 1 : 0);
        if (sum.Head == 0 && sum.Tail == 0)
            return Zero(false);
        const int shift
            = sum.Head != 0 ? std::countl_zero(sum.Head) : 64 + std::countl_zero(sum.Tail);
        sum = ShiftLeft(sum, shift);
        exponent -= shift;
    }
    return RoundAndPack(x.Negative, exponent, sum.Head, sum.Tail);
}

Extended Extended::Multiply(Extended a, Extended b)
{
    const Operand x = Unpack(a), y = Unpack(b);
    Extended result;
    if (TakeSpecialOperands(x, y, result))
        return result;
    RaiseDenormal(x, y);
    const bool negative = x.Negative != y.Negative;
    if (x.Class == Kind::Infinity || y.Class == Kind::Infinity) {
        if (x.Class == Kind::Zero || y.Class == Kind::Zero) {
            Raise(FlagInvalid);
            return Indefinite();
        }
        return Infinity(negative);
    }
    if (x.Class == Kind::Zero || y.Class == Kind::Zero)
        return Zero(negative);
    Wide product = MultiplyWide(x.Significand, y.Significand);
    int exponent = x.Exponent + y.Exponent - Bias + 1;
    if ((product.Head & LeadingBit) == 0) {
        product = ShiftLeft(product, 1);
        --exponent;
    }
    return RoundAndPack(negative, exponent, product.Head, product.Tail);
}

Extended Extended::Divide(Extended a, Extended b)
{
    const Operand x = Unpack(a), y = Unpack(b);
    Extended result;
    if (TakeSpecialOperands(x, y, result))
        return result;
    const bool negative = x.Negative != y.Negative;
    if (x.Class == Kind::Infinity) {
        if (y.Class == Kind::Infinity) {
            Raise(FlagInvalid);
            return Indefinite();
        }
        RaiseDenormal(x, y);
        return Infinity(negative);
    }
    if (y.Class == Kind::Zero) {
        if (x.Class == Kind::Zero) {
            Raise(FlagInvalid);
            return Indefinite();
        }
        Raise(FlagZeroDivide); // which takes precedence over a denormal dividend
        return Infinity(negative);
    }
    RaiseDenormal(x, y);
    if (y.Class == Kind::Infinity || x.Class == Kind::Zero)
        return Zero(negative);

    // The quotient of the significands lies in (1/2, 2); the numerator is
    // placed so that the integer quotient has exactly 64 bits.
    int exponent = x.Exponent - y.Exponent + Bias;
    std::uint64_t head, tail;
    if (x.Significand >= y.Significand) {
        head = x.Significand >> 1;
        tail = x.Significand << 63;
    } else {
        head = x.Significand;
        tail = 0;
        --exponent;
    }
    std::uint64_t remainder;
    const std::uint64_t quotient = DivideWide(head, tail, y.Significand, remainder);
    // Only the half-way comparison of the remainder matters for rounding.
    std::uint64_t rest = 0;
    if (remainder != 0) {
        const std::uint64_t other = y.Significand - remainder;
        rest = remainder > other ? LeadingBit | 1 : remainder == other ? LeadingBit : 1;
    }
    return RoundAndPack(negative, exponent, quotient, rest);
}

Extended Extended::RoundToInteger() const
{
    const Operand op = Unpack(*this);
    switch (op.Class) {
    case Kind::Unsupported:
        Raise(FlagInvalid);
        return Indefinite();
    case Kind::SignallingNaN:
        Raise(FlagInvalid);
        return Quieted(op);
    case Kind::Finite:
        break;
    default:
        return *this;
    }
    if (op.Denormal)
        Raise(FlagDenormal);
    const Rounded r = NearestInteger(op);
    if (r.Exact)
        return Exact(op);
    Raise(FlagInexact);
    return FromMagnitude(op.Negative, r.Magnitude);
}

Extended::Order Extended::Compare(Extended a, Extended b)
{
    const Operand x = Unpack(a), y = Unpack(b);
    if (x.Class == Kind::Unsupported || y.Class == Kind::Unsupported
        || x.Class == Kind::SignallingNaN || y.Class == Kind::SignallingNaN) {
        Raise(FlagInvalid);
        return Unordered;
    }
    if (x.Class == Kind::QuietNaN || y.Class == Kind::QuietNaN)
        return Unordered;
    RaiseDenormal(x, y);
    // Signed rank: zeros of either sign are one value.
    const auto rank = [](const Operand &op) {
        return op.Class == Kind::Zero ? 0 : op.Negative ? -1 : 1;
    };
    const int rankX = rank(x), rankY = rank(y);
    if (rankX != rankY)
        return rankX > rankY ? Above : Below;
    if (rankX == 0)
        return Equal;
    const auto magnitudeOrder = [](const Operand &p, const Operand &q) {
        if (p.Class == Kind::Infinity || q.Class == Kind::Infinity) {
            if (p.Class == q.Class)
                return 0;
            return p.Class == Kind::Infinity ? 1 : -1;
        }
        if (MagnitudeBelow(p, q))
            return -1;
        return MagnitudeBelow(q, p) ? 1 : 0;
    };
    const int order = magnitudeOrder(x, y) * rankX;
    return order > 0 ? Above : order < 0 ? Below : Equal;
}

namespace fpu {

unsigned ReadFlags()
{
    return Fpu.Flags;
}
void ClearFlags()
{
    Fpu.Flags = 0;
}
void WriteFlags(unsigned flags)
{
    Fpu.Flags = flags & AllFlags;
}
std::uint16_t ReadControl()
{
    return Fpu.Control;
}
void WriteControl(std::uint16_t control)
{
    Fpu.Control = control;
}

} // namespace fpu
} // namespace rtl::soft
