// The software extended type against the x87 unit: every operation the core
// uses, on operands drawn at the edges of the format, must give the same bits
// and the same fault flags (denormal-operand flag included).
//
// ZINTARO_DIFF_CASES sets the number of cases per operation (default below,
// sized for a CI run of a few seconds); ZINTARO_DIFF_SEED picks another stream.
#include "tests/support/extended_diff.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>

namespace {

#if defined(ZINTARO_HAVE_X87)

using extended_diff::Op;

std::uint64_t FromEnvironment(const char *name, std::uint64_t fallback)
{
    const char *text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 0) : fallback;
}

class DifferentialAgainstX87 : public testing::TestWithParam<Op>
{ };

TEST_P(DifferentialAgainstX87, SameBitsAndFlags)
{
    const Op op = GetParam();
    const std::uint64_t cases = FromEnvironment("ZINTARO_DIFF_CASES", 2000000);
    const std::uint64_t seed = FromEnvironment("ZINTARO_DIFF_SEED", 20261222);
    extended_diff::Generator generator(seed * 131 + static_cast<std::uint64_t>(op));
    std::uint64_t mismatches = 0;
    for (std::uint64_t i = 0; i < cases; ++i) {
        const extended_diff::Case c = generator.Draw(op);
        const extended_diff::Comparison r = extended_diff::Compare(c);
        if (!r.Same() && ++mismatches <= 20)
            ADD_FAILURE() << c << ": x87 " << r.Hardware << ", soft " << r.Software;
    }
    EXPECT_EQ(mismatches, 0u) << "of " << cases << " cases";
}

INSTANTIATE_TEST_SUITE_P(EveryOperation, DifferentialAgainstX87,
    testing::Values(Op::Add, Op::Subtract, Op::Multiply, Op::Divide, Op::Compare,
        Op::RoundToInteger, Op::ToDouble, Op::ToInt, Op::FromDouble, Op::FromFloat, Op::FromInt,
        Op::Negate, Op::Abs),
    [](const testing::TestParamInfo<Op> &row) {
        return std::string(extended_diff::OpName(row.param));
    });

#else

TEST(DifferentialAgainstX87, SameBitsAndFlags)
{
    GTEST_SKIP() << "no x87 unit on this processor to compare against";
}

#endif

} // namespace
