#include "convert/parse.h"

namespace convert::detail {

namespace {

// The digits of the text as one whole number: times ten, plus the digit, two
// rounded extended steps per digit. While the number stays below 2^63 every
// such step is exact and raises nothing, so it is kept in an integer until
// then and carried on in extended arithmetic from there: the same value and
// the same flags, without two floating-point steps per digit of an ordinary
// text. Three steps later the number is above 2^68, where a multiple of ten
// is a multiple of 32 and a digit added rounds back to it: from there on
// only the multiplications change the value, and only they are made. The
// additions left out could have raised inexact alone, which nothing reads.
class DigitAccumulator
{
public:
    void Add(std::string_view digits)
    {
        for (const char digit : digits)
            Add(digit);
    }
    void Add(char digit)
    {
        const auto d = static_cast<unsigned>(digit - '0');
        if (Rounding == 0) {
            if (Whole <= ExactLimit) {
                Whole = Whole * 10 + d;
                return;
            }
            Value = Extended::FromInt(static_cast<std::int64_t>(Whole));
        }
        // Read from tables of Doubles, which hold them exactly and load in
        // one step.
        Value = Value * Extended::FromDouble(Ten);
        if (Rounding < AddingSteps) {
            Value = Value + Extended::FromDouble(DigitValue[d]);
            ++Rounding;
        }
    }
    Extended Total() const
    {
        return Rounding != 0 ? Value : Extended::FromInt(static_cast<std::int64_t>(Whole));
    }

private:
    // Whole * 10 + 9 stays within the signed 64-bit range.
    static constexpr std::uint64_t ExactLimit = (0x7FFFFFFFFFFFFFFFull - 9) / 10;
    // From above ExactLimit (about 9.2 x 10^17), three steps reach 9.2 x
    // 10^20, beyond 2^68 (about 2.95 x 10^20).
    static constexpr int AddingSteps = 3;
    static constexpr double Ten = 10;
    static constexpr double DigitValue[10] = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 };
    std::uint64_t Whole = 0;
    Extended Value;
    int Rounding = 0; // steps made in extended arithmetic, up to AddingSteps
};

} // namespace

Extended LongTextValue(std::string_view whole, std::string_view fraction, int scale, bool negative)
{
    DigitAccumulator accumulator;
    accumulator.Add(whole);
    accumulator.Add(fraction);
    const Extended value = Scale(accumulator.Total(), scale);
    return negative ? -value : value;
}

} // namespace convert::detail
