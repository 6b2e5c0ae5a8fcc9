// The scaling to 18 digits told from numbers at hand instead of from a
// value stored again to be read: the bits a Double widens to, and the plan
// the linear conversion makes from the digits and the factors before their
// product is done. Wherever the plan is taken, the same digits and exponent
// as from the product's own exponent, and no fault raised.
#include "convert/expansion.h"

#include "catalogue/catalogue.h"
#include "runtime/extended.h"
#include "tests/support/extended_print.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

using convert::detail::ScaledValue;
using rtl::Extended;

constexpr unsigned Faults = rtl::fpu::Invalid | rtl::fpu::ZeroDivide | rtl::fpu::Overflow;

// The first scaling step reads its factor as a Double: a power a Double
// did not hold exactly would scale every text by a wrong factor.
TEST(DoublePowers, WidenToTheTablesPowersOfTen)
{
    const auto &table = convert::detail::Powers();
    for (int i = 0; i <= convert::detail::ExactDoublePowers; ++i)
        EXPECT_EQ(Extended::FromDouble(convert::detail::DoublePowers[i]).Bits(),
            table.SmallPowers[i].Bits())
            << "10^" << i;
}

TEST(Log2Bounds, LieOnTheirSidesOfLog2WithinAFewUnits)
{
    const auto &bounds = convert::detail::Log2Table;
    const auto unit = static_cast<double>(convert::detail::Log2Unit);
    for (int i = 0; i < 256; ++i) {
        const double above = std::log2(1 + (i + 1) / 256.0) * unit;
        const double below = std::log2(1 + i / 256.0) * unit;
        EXPECT_GE(bounds.Above[i], above) << i;
        EXPECT_LE(bounds.Above[i], above + 4) << i;
        EXPECT_LE(bounds.Below[i], below) << i;
        EXPECT_GE(bounds.Below[i], below - 4) << i;
    }
}

// The bits a Double widens to, read from the Double, are the bits the
// widening gives: for every kind of Double, subnormal ones included.
TEST(WidenedBits, AreTheWideningsOwn)
{
    const double lowest = std::numeric_limits<double>::denorm_min();
    const double values[] = { 0.0, -0.0, 1.0, -1.0, 0.1, 1e308, -1.7976931348623157e308,
        2.2250738585072014e-308, lowest, -lowest, 3 * lowest, 1e-310, -4.9e-320,
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(), 273.75, -459.67 };
    for (const double d : values) {
        const rtl::ExtendedBits widened = Extended::FromDouble(d).Bits();
        const rtl::ExtendedBits read = convert::detail::WidenedBits(d);
        EXPECT_EQ(read.SignExponent, widened.SignExponent) << d;
        EXPECT_EQ(read.Significand, widened.Significand) << d;
    }
}

struct Product
{
    std::uint64_t Digits;
    int Scale;
    double In, Out;
};

// The product as the linear conversion computes it, its plan as the
// conversion makes it, and the scaling both ways. Counts the products whose
// plan was taken.
class ScalingPlan : public testing::Test
{
protected:
    void Check(const Product &c)
    {
        SCOPED_TRACE(
            testing::Message() << c.Digits << "e" << c.Scale << " x " << c.In << " / " << c.Out);
        namespace detail = convert::detail;
        rtl::fpu::Scope scope;
        const Extended v
            = detail::Scale(Extended::FromInt(static_cast<std::int64_t>(c.Digits)), c.Scale);
        const Extended p = Extended::FromDouble(c.In) / Extended::FromDouble(c.Out) * v;
        const unsigned before = rtl::fpu::ReadFlags() & Faults;
        const ScaledValue own = detail::ScaleToDigits(p);
        const detail::Log2Range digits = detail::Log2Of(c.Digits);
        const detail::Log2Range in = detail::Log2Of(c.In);
        const detail::Log2Range out = detail::Log2Of(c.Out);
        const std::int64_t scale = c.Scale * detail::Log2Of10;
        const detail::ScalingPlan plan = detail::PlanScaling(
            { digits.Low + scale + in.Low - out.High, digits.High + scale + in.High - out.Low });
        ++Checked;
        if (!plan.Known)
            return;
        ASSERT_EQ(own.What, ScaledValue::Finite);
        EXPECT_EQ(plan.Exponent, own.Exponent);
        ScaledValue planned;
        if (detail::ScaleToDigitsPlanned(p, plan, true, planned)) {
            ++Taken;
            EXPECT_TRUE(planned.IsNegative);
            EXPECT_EQ(planned.Exponent, own.Exponent);
            EXPECT_EQ(planned.Whole, own.Whole);
            EXPECT_EQ(rtl::fpu::ReadFlags() & Faults, before);
        }
    }
    int Taken = 0;
    int Checked = 0;
};

// Products on and next to powers of ten, where the exponent turns over and
// one more rounding can decide it: exact powers, one unit either side at
// every digit count, runs of nines, and factors whose ratio is itself a
// power of ten or next to one.
TEST_F(ScalingPlan, HoldsNextToPowersOfTen)
{
    std::vector<std::uint64_t> digits;
    for (const std::uint64_t power : convert::detail::IntegerPowers) {
        for (const std::uint64_t below : { 2u, 1u })
            if (power > below)
                digits.push_back(power - below);
        for (const std::uint64_t above : { 0u, 1u, 2u })
            if (power + above < convert::detail::IntegerPowers[18])
                digits.push_back(power + above);
        digits.push_back(5 * power);
    }
    const double factors[] = { 1.0, 10.0, 0.1, 1e-5, 1e5, std::nextafter(1.0, 2.0),
        std::nextafter(1.0, 0.0), std::nextafter(10.0, 0.0), 2.0, 0.5, 3.0, 7.0, 1e300, 1e-300 };
    for (const std::uint64_t d : digits)
        for (const int scale : { 0, -1, -5, -17, 1, 4, -300, 300, -4000, 4000 })
            for (const double in : factors)
                for (const double out : factors)
                    Check({ d, scale, in, out });
}

// Every factor pair of the catalogue's linear measures, with texts of one to
// eighteen digits.
TEST_F(ScalingPlan, HoldsForTheCatalogue)
{
    catalogue::BuildCatalogue();
    std::mt19937_64 random(21);
    for (const int measure : { 0, 1, 2, 3, 4, 5, 7, 8, 9 }) {
        const int units = catalogue::UnitCount(measure);
        for (int in = 0; in < units; ++in)
            for (int out = 0; out < units; ++out)
                for (int n = 1; n <= 18; n += 3) {
                    const std::uint64_t low = n == 1 ? 1 : std::uint64_t(std::pow(10.0, n - 1));
                    const std::uint64_t d = low + random() % (9 * low);
                    Check({ d, -static_cast<int>(random() % 12), catalogue::Factor(measure, in),
                        catalogue::Factor(measure, out) });
                }
    }
    // Nearly all take the plan: the fast way is not left unused.
    EXPECT_GT(Taken, Checked * 95 / 100);
}

// Anywhere in the range: digits of any length, scales far out, factors
// from the smallest subnormal Double to the largest.
TEST_F(ScalingPlan, HoldsAnywhere)
{
    std::mt19937_64 random(4933);
    const auto factor = [&] {
        for (;;) {
            const std::uint64_t bits = random() & 0x7FFFFFFFFFFFFFFFull;
            double d;
            std::memcpy(&d, &bits, sizeof d);
            if (d > 0 && d <= std::numeric_limits<double>::max())
                return d;
        }
    };
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t d = ((random() % 999999999999999999ull) >> (random() % 60)) + 1;
        const int scale = static_cast<int>(random() % 8001) - 4000;
        Check({ d, scale, factor(), factor() });
    }
}

} // namespace
