#include "convert/parse.h"

namespace convert::detail {

namespace {

// The digits of the text as one whole number: times ten, plus the digit, two
// rounded extended steps per digit. While the number stays below 2^63 every
// such step is exact and raises nothing, so it is kept in an integer until
// then and carried on in extended arithmetic from there: the same value and
// the same flags, without two floating-point steps per digit of an ordinary
// text.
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
        const auto d = static_cast<std::uint64_t>(digit - '0');
        if (!Rounding) {
            if (Whole <= ExactLimit) {
                Whole = Whole * 10 + d;
                return;
            }
            Value = Extended::FromInt(static_cast<std::int64_t>(Whole));
            Rounding = true;
        }
        Value = Value * Extended::FromInt(10) + Extended::FromInt(static_cast<std::int64_t>(d));
    }
    Extended Total() const
    {
        return Rounding ? Value : Extended::FromInt(static_cast<std::int64_t>(Whole));
    }

private:
    // Whole * 10 + 9 stays within the signed 64-bit range.
    static constexpr std::uint64_t ExactLimit = (0x7FFFFFFFFFFFFFFFull - 9) / 10;
    std::uint64_t Whole = 0;
    Extended Value;
    bool Rounding = false;
};

} // namespace

Extended LongTextValue(const NumberText &text)
{
    DigitAccumulator accumulator;
    accumulator.Add(text.Whole);
    accumulator.Add(text.Fraction);
    const Extended value = Scale(accumulator.Total(), text.Scale);
    return text.IsNegative ? -value : value;
}

} // namespace convert::detail
