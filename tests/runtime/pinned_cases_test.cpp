// The one table of pinned extended-arithmetic cases, run on every
// implementation compiled in: the software type everywhere, the x87 unit
// where the processor has one. The x87 answers are pinned here so that a
// processor without the unit checks the same edges: exact results, rounding
// ties, tininess after rounding, denormal and unsupported encodings, the NaN
// choice, narrowing to Double and to integers, quiet comparisons.
#include "tests/support/extended_diff.h"
#include "tests/support/extended_print.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using extended_diff::Op;
using extended_diff::Outcome;

// One operation with its operands and the full answer. The table leans on values one step either
// side of an edge. Adding 2^-64 (exponent 0x3FBF) to 1 is half a unit in the last place, so
// 0x8000000000000000 stays even and keeps its value, while 0x8000000000000001 goes up to ...02.
struct Row
{
    // Also used as the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char *Name;
    Op Operation;
    // Operations with one operand leave B zero. FromDouble, FromFloat and FromInt take their
    // source as a raw pattern in A's significand, with a zero first word: the pattern 1 for
    // FromDouble is the smallest denormal double, 2^-1074, and widens to exponent 0x3FFF - 1074 =
    // 0x3BCD.
    rtl::ExtendedBits A, B;
    // Compare sums the relation bits that hold: equal is 2 + 8 + 16 = 0x1A, less is 1 + 8 + 32 =
    // 0x29, and unordered is 0x20 alone. The flags are the exact set, so one too many fails just
    // as one too few does. They can be the only difference: 2^63 and -2^63 both store as
    // 0x8000000000000000 through ToInt, but the first raises invalid (0x01) and the second
    // nothing.
    Outcome Expected; // result bits (for ToDouble, ToInt and Compare in Bits) and flags
};

// Builds a Case from the row so that a failure prints the operation and operands in the form Case
// already has. GoogleTest finds this function through Row's namespace, so the two must stay
// together.
void PrintTo(const Row &row, std::ostream *os)
{
    *os << row.Name << ": " << extended_diff::Case { row.Operation, row.A, row.B } << " -> "
        << row.Expected;
}

// Compare results are relation bits: < 1, == 2, > 4, <= 8, >= 16, != 32.
// Flags: invalid 0x01, denormal 0x02, zero divide 0x04, overflow 0x08,
// underflow 0x10, inexact 0x20.
const Row Rows[] = {
    { "exact_sum_raises_nothing", Op::Add, { 0x3FFF, 0x8000000000000000 },
        { 0x4000, 0x8000000000000000 }, { 0x4000, 0xC000000000000000, 0x00 } },
    { "exact_product_raises_nothing", Op::Multiply, { 0x4000, 0xC000000000000000 },
        { 0x3FFE, 0x8000000000000000 }, { 0x3FFF, 0xC000000000000000, 0x00 } },
    { "one_by_zero_divides_by_zero", Op::Divide, { 0x3FFF, 0x8000000000000000 },
        { 0x0000, 0x0000000000000000 }, { 0x7FFF, 0x8000000000000000, 0x04 } },
    { "quiet_nan_passes_silently", Op::Add, { 0x7FFF, 0xC000000000000000 },
        { 0x3FFF, 0x8000000000000000 }, { 0x7FFF, 0xC000000000000000, 0x00 } },
    { "signalling_nan_is_quieted", Op::Multiply, { 0x7FFF, 0x8000000000000001 },
        { 0x3FFF, 0x8000000000000000 }, { 0x7FFF, 0xC000000000000001, 0x01 } },
    { "exact_tiny_product_does_not_underflow", Op::Multiply, { 0x0001, 0x8000000000000000 },
        { 0x3FFE, 0x8000000000000000 }, { 0x0000, 0x4000000000000000, 0x00 } },
    { "one_third_rounds_up", Op::Divide, { 0x3FFF, 0x8000000000000000 },
        { 0x4000, 0xC000000000000000 }, { 0x3FFD, 0xAAAAAAAAAAAAAAAB, 0x20 } },
    { "sum_halfway_ties_to_even_down", Op::Add, { 0x3FFF, 0x8000000000000000 },
        { 0x3FBF, 0x8000000000000000 }, { 0x3FFF, 0x8000000000000000, 0x20 } },
    { "sum_halfway_ties_to_even_up", Op::Add, { 0x3FFF, 0x8000000000000001 },
        { 0x3FBF, 0x8000000000000000 }, { 0x3FFF, 0x8000000000000002, 0x20 } },
    { "tiny_subtrahend_leaves_one", Op::Subtract, { 0x3FFF, 0x8000000000000000 },
        { 0x3F37, 0x8000000000000000 }, { 0x3FFF, 0x8000000000000000, 0x20 } },
    { "cancellation_gives_positive_zero", Op::Subtract, { 0xC005, 0xABCDEF0123456789 },
        { 0xC005, 0xABCDEF0123456789 }, { 0x0000, 0x0000000000000000, 0x00 } },
    { "negative_zeros_sum_to_negative_zero", Op::Add, { 0x8000, 0x0000000000000000 },
        { 0x8000, 0x0000000000000000 }, { 0x8000, 0x0000000000000000, 0x00 } },
    { "product_beyond_range_overflows", Op::Multiply, { 0x7FFE, 0xFFFFFFFFFFFFFFFF },
        { 0x4000, 0x8000000000000000 }, { 0x7FFF, 0x8000000000000000, 0x28 } },
    { "product_rounded_up_to_smallest_normal_is_not_tiny", Op::Multiply,
        { 0x3EF8, 0x8000000000000008 }, { 0x0107, 0xFFFFFFFFFFFFFFF0 },
        { 0x0001, 0x8000000000000000, 0x20 } },
    { "exact_denormal_quotient_raises_nothing", Op::Divide, { 0x0001, 0x8000000000000000 },
        { 0x4000, 0x8000000000000000 }, { 0x0000, 0x4000000000000000, 0x00 } },
    { "inexact_denormal_quotient_underflows", Op::Divide, { 0x0001, 0x8000000000000001 },
        { 0x4001, 0x8000000000000000 }, { 0x0000, 0x2000000000000000, 0x30 } },
    { "product_below_denormals_underflows_to_zero", Op::Multiply, { 0x0000, 0x0000000000000001 },
        { 0x3FFD, 0x8000000000000000 }, { 0x0000, 0x0000000000000000, 0x32 } },
    { "denormal_operand_is_flagged", Op::Add, { 0x0000, 0x0000000000000001 },
        { 0x3FFF, 0x8000000000000000 }, { 0x3FFF, 0x8000000000000000, 0x22 } },
    { "pseudo_denormal_reads_as_smallest_normal", Op::Add, { 0x0000, 0x8000000000000000 },
        { 0x0000, 0x0000000000000000 }, { 0x0001, 0x8000000000000000, 0x02 } },
    { "unnormal_is_invalid", Op::Add, { 0x3FFF, 0x4000000000000000 },
        { 0x3FFF, 0x8000000000000000 }, { 0xFFFF, 0xC000000000000000, 0x01 } },
    { "pseudo_infinity_is_invalid", Op::Multiply, { 0x7FFF, 0x0000000000000000 },
        { 0x3FFF, 0x8000000000000000 }, { 0xFFFF, 0xC000000000000000, 0x01 } },
    { "quiet_nan_wins_over_signalling", Op::Add, { 0x7FFF, 0x8000000000000001 },
        { 0x7FFF, 0xC000000000000005 }, { 0x7FFF, 0xC000000000000005, 0x01 } },
    { "larger_nan_significand_wins", Op::Add, { 0x7FFF, 0xC000000000000001 },
        { 0xFFFF, 0xC000000000000002 }, { 0xFFFF, 0xC000000000000002, 0x00 } },
    { "nan_subtrahend_keeps_its_sign", Op::Subtract, { 0x3FFF, 0x8000000000000000 },
        { 0xFFFF, 0xC000000000000123 }, { 0xFFFF, 0xC000000000000123, 0x00 } },
    { "zero_by_zero_is_invalid", Op::Divide, { 0x0000, 0x0000000000000000 },
        { 0x8000, 0x0000000000000000 }, { 0xFFFF, 0xC000000000000000, 0x01 } },
    { "one_by_negative_zero_divides_by_zero", Op::Divide, { 0x3FFF, 0x8000000000000000 },
        { 0x8000, 0x0000000000000000 }, { 0xFFFF, 0x8000000000000000, 0x04 } },
    { "denormal_by_zero_only_divides_by_zero", Op::Divide, { 0x0000, 0x0000000000000001 },
        { 0x0000, 0x0000000000000000 }, { 0x7FFF, 0x8000000000000000, 0x04 } },
    { "infinity_minus_infinity_is_invalid", Op::Subtract, { 0x7FFF, 0x8000000000000000 },
        { 0x7FFF, 0x8000000000000000 }, { 0xFFFF, 0xC000000000000000, 0x01 } },
    { "zero_times_infinity_is_invalid", Op::Multiply, { 0x0000, 0x0000000000000000 },
        { 0xFFFF, 0x8000000000000000 }, { 0xFFFF, 0xC000000000000000, 0x01 } },
    { "third_narrows_to_nearest_double", Op::ToDouble, { 0x3FFD, 0xAAAAAAAAAAAAAAAB },
        { 0x0000, 0x0000000000000000 }, { 0x0000, 0x3FD5555555555555, 0x20 } },
    { "narrowing_past_double_range_overflows", Op::ToDouble, { 0x43FE, 0xFFFFFFFFFFFFFFFF },
        { 0x0000, 0x0000000000000000 }, { 0x0000, 0x7FF0000000000000, 0x28 } },
    { "narrowing_rounded_up_to_smallest_normal_double_is_not_tiny", Op::ToDouble,
        { 0x3C00, 0xFFFFFFFFFFFFFFFB }, { 0x0000, 0x0000000000000000 },
        { 0x0000, 0x0010000000000000, 0x20 } },
    { "narrowing_to_double_denormal_ties_to_even", Op::ToDouble, { 0x3BCD, 0xC000000000000000 },
        { 0x0000, 0x0000000000000000 }, { 0x0000, 0x0000000000000002, 0x30 } },
    { "extended_denormal_narrows_to_zero_without_denormal_flag", Op::ToDouble,
        { 0x0000, 0x0000000000000005 }, { 0x0000, 0x0000000000000000 },
        { 0x0000, 0x0000000000000000, 0x30 } },
    { "unsupported_narrows_to_double_indefinite", Op::ToDouble, { 0x3FFF, 0x4000000000000000 },
        { 0x0000, 0x0000000000000000 }, { 0x0000, 0xFFF8000000000000, 0x01 } },
    { "nan_narrows_by_dropping_low_bits", Op::ToDouble, { 0x7FFF, 0xC000000000001800 },
        { 0x0000, 0x0000000000000000 }, { 0x0000, 0x7FF8000000000003, 0x00 } },
    { "two_to_the_63_is_out_of_integer_range", Op::ToInt, { 0x403E, 0x8000000000000000 },
        { 0x0000, 0x0000000000000000 }, { 0x0000, 0x8000000000000000, 0x01 } },
    { "minus_two_to_the_63_is_in_integer_range", Op::ToInt, { 0xC03E, 0x8000000000000000 },
        { 0x0000, 0x0000000000000000 }, { 0x0000, 0x8000000000000000, 0x00 } },
    { "integer_store_rounds_half_to_even", Op::ToInt, { 0x4000, 0xA000000000000000 },
        { 0x0000, 0x0000000000000000 }, { 0x0000, 0x0000000000000002, 0x20 } },
    { "two_and_a_half_rounds_to_two", Op::RoundToInteger, { 0x4000, 0xA000000000000000 },
        { 0x0000, 0x0000000000000000 }, { 0x4000, 0x8000000000000000, 0x20 } },
    { "three_and_a_half_rounds_to_four", Op::RoundToInteger, { 0x4000, 0xE000000000000000 },
        { 0x0000, 0x0000000000000000 }, { 0x4001, 0x8000000000000000, 0x20 } },
    { "minus_half_rounds_to_negative_zero", Op::RoundToInteger, { 0xBFFE, 0x8000000000000000 },
        { 0x0000, 0x0000000000000000 }, { 0x8000, 0x0000000000000000, 0x20 } },
    { "just_above_half_rounds_to_one", Op::RoundToInteger, { 0x3FFE, 0x8000000000000001 },
        { 0x0000, 0x0000000000000000 }, { 0x3FFF, 0x8000000000000000, 0x20 } },
    { "denormal_rounds_to_zero", Op::RoundToInteger, { 0x0000, 0x4000000000000000 },
        { 0x0000, 0x0000000000000000 }, { 0x0000, 0x0000000000000000, 0x22 } },
    { "quiet_nan_compares_unordered_silently", Op::Compare, { 0x7FFF, 0xC000000000000000 },
        { 0x3FFF, 0x8000000000000000 }, { 0x0000, 0x0000000000000020, 0x00 } },
    { "signalling_nan_compare_is_invalid", Op::Compare, { 0x3FFF, 0x8000000000000000 },
        { 0x7FFF, 0x8000000000000001 }, { 0x0000, 0x0000000000000020, 0x01 } },
    { "zeros_of_both_signs_are_equal", Op::Compare, { 0x8000, 0x0000000000000000 },
        { 0x0000, 0x0000000000000000 }, { 0x0000, 0x000000000000001A, 0x00 } },
    { "denormal_compare_is_flagged", Op::Compare, { 0x0000, 0x0000000000000001 },
        { 0x0000, 0x0000000000000002 }, { 0x0000, 0x0000000000000029, 0x02 } },
    { "pseudo_denormal_equals_smallest_normal", Op::Compare, { 0x0000, 0x8000000000000000 },
        { 0x0001, 0x8000000000000000 }, { 0x0000, 0x000000000000001A, 0x02 } },
    { "signalling_double_widens_quiet_and_invalid", Op::FromDouble, { 0x0000, 0x7FF0000000000001 },
        { 0x0000, 0x0000000000000000 }, { 0x7FFF, 0xC000000000000800, 0x01 } },
    { "denormal_double_widens_normalised", Op::FromDouble, { 0x0000, 0x0000000000000001 },
        { 0x0000, 0x0000000000000000 }, { 0x3BCD, 0x8000000000000000, 0x02 } },
    { "denormal_float_widens_normalised", Op::FromFloat, { 0x0000, 0x0000000000000003 },
        { 0x0000, 0x0000000000000000 }, { 0x3F6B, 0xC000000000000000, 0x02 } },
    { "most_negative_integer_widens_exactly", Op::FromInt, { 0x0000, 0x8000000000000000 },
        { 0x0000, 0x0000000000000000 }, { 0xC03E, 0x8000000000000000, 0x00 } },
    { "sign_change_of_unsupported_raises_nothing", Op::Negate, { 0x7FFF, 0x0000000000000001 },
        { 0x0000, 0x0000000000000000 }, { 0xFFFF, 0x0000000000000001, 0x00 } },
};

// No shared set-up: the test clears each implementation's flags itself once it is done with it.
class PinnedCases : public testing::TestWithParam<Row>
{ };

// Takes one row through each implementation and compares bits and flags together. Some answers
// follow the x87's own rules and should not be adjusted to what other arithmetic gives: a quiet
// NaN wins over a signalling one, and of two quiet NaNs the larger significand wins, whichever
// side it is on. Underflow is raised only for a result that is both tiny after rounding and
// inexact, so an exact denormal quotient has flags 0x00 and an inexact one 0x30.
TEST_P(PinnedCases, EveryImplementationGivesThePinnedAnswer)
{
    const Row &row = GetParam();
    // Both implementations get this same Case, so a difference between them cannot come from the
    // operands.
    const extended_diff::Case c { row.Operation, row.A, row.B };
    // Run is chosen by its template argument, so the software type and the unit go through the
    // same call and give the same kind of Outcome. This check runs on every processor.
    EXPECT_EQ(extended_diff::Run<extended_diff::Soft>(c), row.Expected);
    // Leaves no flag from this row behind for later tests in the same process. It follows the
    // check, which uses the Outcome already returned.
    extended_diff::Soft::Clear();
#if defined(ZINTARO_HAVE_X87)
    // Checks the table against the hardware. If this fails while the software check passes, the
    // row and the software agree on an answer that the unit does not give, so the row should not
    // be trusted just because the first check is green.
    EXPECT_EQ(extended_diff::Run<extended_diff::X87>(c), row.Expected)
        << "the pinned answer itself";
    // The unit keeps its flags apart from the software environment, so clearing Soft does not
    // clear these.
    extended_diff::X87::Clear();
#endif
}

// Makes one test per row, named after it, so a single edge can be picked out with a test filter. A
// row added to the table is run with no further change here.
INSTANTIATE_TEST_SUITE_P(Edges, PinnedCases, testing::ValuesIn(Rows),
    [](const testing::TestParamInfo<Row> &row) { return std::string(row.param.Name); });

// The flags are sticky between operations and read back as written; the
// control word is kept as written although the arithmetic always rounds to
// nearest with 64 bits.
TEST(SoftEnvironment, FlagsAreStickyAndControlReadsBack)
{
    namespace fpu = rtl::soft::fpu;
    using E = rtl::soft::Extended;
    // A plain TEST has no fixture to reset the environment, so it begins from clear flags itself;
    // anything left over would upset the exact flag value checked below.
    fpu::ClearFlags();
    // Raises inexact (0x20), the first flag that has to survive the later operations. The quotient
    // is also kept as the reference for the division repeated under another control word.
    const E third = E::FromInt(1) / E::FromInt(3);
    // The largest finite value; its square is beyond the range and raises overflow and inexact.
    const E huge = E::FromBits(0x7FFE, 0xFFFFFFFFFFFFFFFF);
    (void)(huge * huge);
    (void)(E::FromInt(1) + E::FromInt(1)); // exact: clears nothing
    // 0x28 is overflow 0x08 plus inexact 0x20. The exact 1 + 1 ran last, so an implementation that
    // replaced the flags with each operation's own would read 0 here.
    EXPECT_EQ(fpu::ReadFlags(), 0x28u);
    // Writes more bits than there are flags: only the six low ones are kept, so 0xFF reads back as
    // 0x3F.
    fpu::WriteFlags(0xFFu);
    EXPECT_EQ(fpu::ReadFlags(), 0x3Fu);
    fpu::ClearFlags();

    // Kept so that the control word can be put back at the end; it outlasts this test and others
    // in the process would see the change.
    const std::uint16_t saved = fpu::ReadControl();
    // A word other than the one in force, so that reading it back shows it was stored.
    fpu::WriteControl(0x1332);
    EXPECT_EQ(fpu::ReadControl(), 0x1332);
    // The same division must give the same 64-bit quotient with the new word in place, because
    // here the word is only stored and does not steer the rounding.
    EXPECT_EQ((E::FromInt(1) / E::FromInt(3)).Bits(), third.Bits());
    fpu::WriteControl(saved);
    // The repeated division raised inexact again, so the flags are cleared once more before
    // leaving.
    fpu::ClearFlags();
}

} // namespace
