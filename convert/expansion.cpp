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
