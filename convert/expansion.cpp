#include "convert/expansion.h"

namespace convert::detail {

[[gnu::noinline]] Extended ScaleBeyondTables(Extended x, unsigned m)
{
    const PowerTables &p = Powers();
    for (; m > 9; m -= 9) {
        if (x == Extended() || x.ExponentField() == SpecialExponentField)
            return x; // zero, infinity and NaN stay as they are
        x = x * p.LargePowers[9];
    }
    if (m != 0)
        x = x * p.LargePowers[m];
    return x;
}

[[gnu::noinline]] ScaledValue ScaleToDigitsAgain(
    Extended magnitude, int e, std::int64_t whole, ScaledValue out)
{
    // A too-high estimate is corrected once for every normal value; the
    // bound only keeps a non-canonical pattern from looping. S is integral
    // and, for every canonical value, below 2^63, so it is compared as an
    // integer; a pattern that converts to the integer indefinite (negative)
    // is turned away.
    for (int attempt = 0;; ++attempt) {
        if (attempt > 0)
            whole = Scale(magnitude, 18 - e).ToInt();
        if (whole >= Ten18) {
            whole = (Extended::FromInt(whole) / Powers().SmallPowers[1]).ToInt();
            ++e;
        }
        if (whole < 0)
            return out;
        if (whole >= Ten17)
            break;
        if (attempt == 2)
            return out;
        --e;
    }
    if (whole >= Ten18)
        return out;
    out.What = ScaledValue::Finite;
    out.Exponent = e;
    out.Whole = whole;
    return out;
}

Extended ScaleByPowerOfTen(Extended x, int n)
{
    return Scale(x, n);
}

DecimalExpansion ExpandDecimal(Extended value, int precision, int decimals)
{
    rtl::fpu::Scope scope;
    DecimalExpansion out;
    Expand(value, precision, decimals, out);
    return out;
}

} // namespace convert::detail
