/*
 * Pins the exact bits and fault flags of rounding, conversion, comparison and sign change on
 * rtl::Extended, then the behaviour of fpu::Scope and fpu::CheckFaults. Most tests are driven by a
 * table: a row type, a PrintTo that describes it on failure, the rows, and a fixture that runs one
 * test per row. Operands go in and results come out as raw sign-exponent and significand words, so
 * zeros of either sign and NaNs can be told apart. The flags and the control word are state shared
 * by all the tests and the flags are sticky, so a test usually copies them into locals straight
 * after the operation and checks afterwards.
 */
#include "runtime/extended.h"

#include "tests/support/extended_print.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <typeinfo>

namespace {

using rtl::Extended;
using rtl::ExtendedBits;
namespace fpu = rtl::fpu;

// Turns a flag set into text so that a failed comparison reads in words. Names follow the table's
// order, not the caller's: Inexact | Overflow gives "overflow|inexact", and 0 gives "none". A bit
// outside the table adds nothing to the text.
std::string FlagNames(unsigned flags)
{
    static const struct
    {
        unsigned flag;
        const char *name;
    } names[] = { { fpu::Invalid, "invalid" }, { fpu::Denormal, "denormal" },
        { fpu::ZeroDivide, "zerodivide" }, { fpu::Overflow, "overflow" },
        { fpu::Underflow, "underflow" }, { fpu::Inexact, "inexact" } };
    std::string out;
    for (const auto &n : names) {
        if ((flags & n.flag) == 0)
            continue;
        if (!out.empty())
            out += '|';
        out += n.name;
    }
    return out.empty() ? "none" : out;
}

Extended Make(ExtendedBits b)
{
    return Extended::FromBits(b.SignExponent, b.Significand);
}

// The value is significand / 2^63 times 2^(exponent - 0x3FFF), with the leading 1 stored
// explicitly. For Three, 0xC000000000000000 / 2^63 is 1.5 and 0x4000 - 0x3FFF is 1, so 1.5 * 2 =
// 3. The top bit of the first word is the sign.
constexpr ExtendedBits PlusZero { 0x0000, 0 };
constexpr ExtendedBits MinusZero { 0x8000, 0 };
constexpr ExtendedBits One { 0x3FFF, 0x8000000000000000 };
constexpr ExtendedBits Two { 0x4000, 0x8000000000000000 };
constexpr ExtendedBits Three { 0x4000, 0xC000000000000000 };
constexpr ExtendedBits Half { 0x3FFE, 0x8000000000000000 };
constexpr ExtendedBits TwoTo64 { 0x403F, 0x8000000000000000 };
// 0x7FFE is the highest exponent of a finite value; 0x7FFF is kept for infinities and NaNs.
constexpr ExtendedBits Largest { 0x7FFE, 0xFFFFFFFFFFFFFFFF };
constexpr ExtendedBits Infinity { 0x7FFF, 0x8000000000000000 };
constexpr ExtendedBits MinusInfinity { 0xFFFF, 0x8000000000000000 };
constexpr ExtendedBits QuietNan { 0x7FFF, 0xC000000000000000 };
// Bit 62 tells the NaNs apart: set in the quiet one, clear here. The low 1 is needed, since with
// no fraction bit set this would be Infinity.
constexpr ExtendedBits SignallingNan { 0x7FFF, 0x8000000000000001 };

// Each test starts from the standard setting with clear flags and leaves the
// unit that way, whatever it did in between.
class ExtendedTest : public testing::Test
{
protected:
    void SetUp() override
    {
        fpu::ClearFlags();
        fpu::WriteControl(fpu::StandardControl);
    }
    void TearDown() override
    {
        fpu::ClearFlags();
        fpu::WriteControl(fpu::StandardControl);
    }
};

// The four operations' results and flags are pinned, on every implementation,
// in pinned_cases_test.cpp.

// ---------------------------------------------------------------------------
// Rounding to an integer

struct RoundRow
{
    const char *name;
    ExtendedBits value, result;
    unsigned flags;
};

// GoogleTest finds PrintTo by the argument's namespace, so it must stay beside the row type;
// without it a failure would show the row as raw bytes.
void PrintTo(const RoundRow &row, std::ostream *os)
{
    *os << row.name << ": ";
    rtl::PrintTo(row.value, os);
    *os << " -> ";
    rtl::PrintTo(row.result, os);
}

// 0xA000000000000000 with exponent 0x4000 is 1.25 * 2 = 2.5, midway between 2 and 3, and goes to
// the even 2; 3.5 goes up to 4. A single low bit above a half (0.5 + 2^-64) breaks the tie and
// gives 1.
const RoundRow RoundTable[] = {
    { "two_and_half_to_even_two", { 0x4000, 0xA000000000000000 }, Two, fpu::Inexact },
    { "three_and_half_to_even_four", { 0x4000, 0xE000000000000000 }, { 0x4001, 0x8000000000000000 },
        fpu::Inexact },
    { "minus_two_and_half_to_minus_two", { 0xC000, 0xA000000000000000 },
        { 0xC000, 0x8000000000000000 }, fpu::Inexact },
    { "half_to_zero", Half, PlusZero, fpu::Inexact },
    { "minus_half_to_minus_zero", { 0xBFFE, 0x8000000000000000 }, MinusZero, fpu::Inexact },
    { "just_above_half_to_one", { 0x3FFE, 0x8000000000000001 }, One, fpu::Inexact },
    { "integer_unchanged", Three, Three, 0 },
    { "beyond_fraction_bits_unchanged", Largest, Largest, 0 },
};

// Deriving from ExtendedTest as well gives each row the reset before and after.
class RoundRows : public ExtendedTest, public testing::WithParamInterface<RoundRow>
{ };

TEST_P(RoundRows, TiesGoToEven)
{
    const RoundRow &row = GetParam();
    const Extended result = Make(row.value).RoundToInteger();
    // Read before the first EXPECT, so that nothing the checks or their printing do can add a
    // flag.
    const unsigned flags = fpu::ReadFlags();
    // Compares bits because == on the values would accept +0 where the row asks for -0.
    EXPECT_EQ(result.Bits(), row.result);
    EXPECT_EQ(FlagNames(flags), FlagNames(row.flags));
}

// The row's name becomes part of the test's name, so it must be unique in its table and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Extended, RoundRows, testing::ValuesIn(RoundTable),
    [](const auto &p) { return std::string(p.param.name); });

// ---------------------------------------------------------------------------
// Widening and narrowing

TEST_F(ExtendedTest, WideningIsExact)
{
    // The double's 53-bit significand moves up 11 bits, so the low 11 bits are zero: the result is
    // the double nearest 0.1, not 0.1 rounded afresh to 64 bits.
    EXPECT_EQ(Extended::FromDouble(0.1).Bits(), (ExtendedBits { 0x3FFB, 0xCCCCCCCCCCCCD000 }));
    EXPECT_EQ(Extended::FromFloat(273.75f).Bits(), (ExtendedBits { 0x4007, 0x88E0000000000000 }));
    // -2^63 has no positive counterpart in 64 bits, so its magnitude cannot come from plain signed
    // negation. The exponent is 0x403E - 0x3FFF = 63.
    EXPECT_EQ(Extended::FromInt(INT64_MIN).Bits(), (ExtendedBits { 0xC03E, 0x8000000000000000 }));
    EXPECT_EQ(Extended::FromInt(-3).Bits(), (ExtendedBits { 0xC000, 0xC000000000000000 }));
    EXPECT_EQ(fpu::ReadFlags(), 0u);
}

TEST_F(ExtendedTest, NarrowingToDoubleRoundsAndOverflowsBeyondItsRange)
{
    // Narrowing drops the low 11 bits, here 0x2AB = 683, under the halfway 1024, so the value
    // rounds down to the double nearest 2/3.
    const Extended twoThirds = Make({ 0x3FFE, 0xAAAAAAAAAAAAAAAB });
    EXPECT_EQ(twoThirds.ToDouble(), 2.0 / 3.0);
    EXPECT_EQ(FlagNames(fpu::ReadFlags()), FlagNames(fpu::Inexact));
    // Flags are sticky: without this, Inexact from the first narrowing would hide whether the
    // second one raised it.
    fpu::ClearFlags();
    // The exponent is 0x467B - 0x3FFF = 1660, far above the 1023 a double can reach.
    const double beyond = Make({ 0x467B, 0xF9B2FF649B8695D7 }).ToDouble(); // 1e500
    EXPECT_EQ(FlagNames(fpu::ReadFlags()), FlagNames(fpu::Overflow | fpu::Inexact));
    // Only infinity is greater than the largest finite double.
    EXPECT_GT(beyond, 1.7976931348623157e308);
}

TEST_F(ExtendedTest, IntegralValuesConvertToIntegers)
{
    EXPECT_EQ(Extended::FromInt(-42).ToInt(), -42);
    EXPECT_EQ(Make({ 0x403A, 0xDE0B6B3A76400000 }).ToInt(), 1000000000000000000); // 1e18
    // Has to come before the infinity is converted, which raises Invalid.
    EXPECT_EQ(fpu::ReadFlags(), 0u);
    EXPECT_EQ(Make(Infinity).ToInt(), INT64_MIN); // the integer indefinite
    EXPECT_EQ(FlagNames(fpu::ReadFlags()), FlagNames(fpu::Invalid));
}

// ---------------------------------------------------------------------------
// Comparisons

struct CompareRow
{
    const char *name;
    ExtendedBits a, b;
    // != has no column: the test expects it to be the opposite of equal, which makes it true for
    // unordered pairs, where these five are all false.
    bool less, greater, lessEqual, greaterEqual, equal;
    unsigned flags;
};

void PrintTo(const CompareRow &row, std::ostream *os)
{
    *os << row.name << ": ";
    rtl::PrintTo(row.a, os);
    *os << " vs ";
    rtl::PrintTo(row.b, os);
}

// In last_bit_counts the operands are 2^64 and 2^64 + 2, which differ only in the 64th significand
// bit and would be the same number as doubles.
const CompareRow CompareTable[] = {
    { "less", One, Two, true, false, true, false, false, 0 },
    { "greater", Two, One, false, true, false, true, false, 0 },
    { "equal", Three, Three, false, false, true, true, true, 0 },
    { "zeros_of_both_signs_equal", PlusZero, MinusZero, false, false, true, true, true, 0 },
    { "last_bit_counts", TwoTo64, { 0x403F, 0x8000000000000001 }, true, false, true, false, false,
        0 },
    { "infinity_above_largest", Infinity, Largest, false, true, false, true, false, 0 },
    { "quiet_nan_unordered_silently", QuietNan, One, false, false, false, false, false, 0 },
    { "signalling_nan_unordered_and_invalid", One, SignallingNan, false, false, false, false, false,
        fpu::Invalid },
};

class CompareRows : public ExtendedTest, public testing::WithParamInterface<CompareRow>
{ };

TEST_P(CompareRows, OrderAndUnordered)
{
    const CompareRow &row = GetParam();
    const Extended a = Make(row.a), b = Make(row.b);
    // All six comparisons run before the flags are read, so one that wrongly raises Invalid on a
    // quiet NaN shows up whichever it is.
    const bool less = a<b, greater = a> b, lessEqual = a <= b, greaterEqual = a >= b;
    const bool equal = a == b, notEqual = a != b;
    const unsigned flags = fpu::ReadFlags();
    EXPECT_EQ(less, row.less);
    EXPECT_EQ(greater, row.greater);
    EXPECT_EQ(lessEqual, row.lessEqual);
    EXPECT_EQ(greaterEqual, row.greaterEqual);
    EXPECT_EQ(equal, row.equal);
    EXPECT_EQ(notEqual, !row.equal);
    EXPECT_EQ(FlagNames(flags), FlagNames(row.flags));
}

INSTANTIATE_TEST_SUITE_P(Extended, CompareRows, testing::ValuesIn(CompareTable),
    [](const auto &p) { return std::string(p.param.name); });

TEST_F(ExtendedTest, SignChangesAreExactAndSilent)
{
    // Negation has to flip the sign bit; computing 0 - x would give +0 here.
    EXPECT_EQ((-Make(PlusZero)).Bits(), MinusZero);
    EXPECT_EQ((-Make(QuietNan)).Bits(), (ExtendedBits { 0xFFFF, 0xC000000000000000 }));
    EXPECT_EQ(Make(MinusInfinity).Abs().Bits(), Infinity);
    EXPECT_TRUE(Make(MinusZero).IsNegative());
    EXPECT_EQ(Make(Largest).ExponentField(), 0x7FFE);
    EXPECT_EQ(fpu::ReadFlags(), 0u);
}

// ---------------------------------------------------------------------------
// The scope of one public operation

// A caller with traps on (the start-up setting) and one that rounds toward
// zero at double precision with flags already raised.
struct ScopeRow
{
    const char *name;
    std::uint16_t control;
    unsigned flags;
};

void PrintTo(const ScopeRow &row, std::ostream *os)
{
    // The longest row takes 28 + 18 + 16 = 62 characters plus the terminator. A longer name would
    // be cut short by snprintf, not overrun the buffer.
    char text[64];
    std::snprintf(text, sizeof text, "%s: control 0x%04X, %s", row.name, row.control,
        FlagNames(row.flags).c_str());
    *os << text;
}

// The low six bits of the control word mask the traps. 0x32 leaves invalid, zero divide and
// overflow unmasked, while 0x3F in the last row masks all six, so that row can raise its flags
// without trapping.
const ScopeRow ScopeTable[] = {
    { "standard_clean", fpu::StandardControl, 0 },
    { "start_up_traps_on", 0x1332, 0 },
    { "truncating_double_with_flags", 0x0E7F, fpu::Overflow | fpu::Inexact },
};

class ScopeRows : public ExtendedTest, public testing::WithParamInterface<ScopeRow>
{
protected:
    // Puts the unit in the state of the row's caller. A test calls it first, after SetUp and
    // before opening a Scope.
    void EnterCaller()
    {
        const ScopeRow &row = GetParam();
        fpu::ClearFlags();
        // Flags are cleared before this and raised after it, because on the x87 a flag still
        // pending when its trap is unmasked faults at the next floating-point instruction.
        fpu::WriteControl(row.control);
        if (row.flags != 0)
            fpu::WriteFlags(row.flags);
        CallerControl = fpu::ReadControl(); // as it reads back, reserved bits included
    }
    std::uint16_t CallerControl = 0;
};

TEST_P(ScopeRows, StandardInsideCallersStateAfter)
{
    const ScopeRow &row = GetParam();
    EnterCaller();
    std::uint16_t controlInside = 0;
    unsigned flagsInside = 0, flagsAfterFault = 0;
    ExtendedBits third {};
    {
        // The braces matter: the scope must end before controlAfter and flagsAfter are read, and
        // what is seen inside must be copied out first.
        fpu::Scope scope;
        controlInside = fpu::ReadControl();
        flagsInside = fpu::ReadFlags();
        // Nearest gives a last digit of B. The truncating caller's own setting, at 53 bits, would
        // give 0xAAAAAAAAAAAAA800.
        third = (Make(One) / Make(Three)).Bits(); // up to nearest; truncation would not
        (void)(Make(One) / Make(PlusZero)); // masked inside: no trap
        flagsAfterFault = fpu::ReadFlags();
    }
    const std::uint16_t controlAfter = fpu::ReadControl();
    const unsigned flagsAfter = fpu::ReadFlags();
    // Back to the standard setting before any EXPECT, so the checks do not run with the caller's
    // traps on or its rounding.
    fpu::ClearFlags();
    fpu::WriteControl(fpu::StandardControl);

    EXPECT_EQ(controlInside, fpu::StandardControl);
    EXPECT_EQ(flagsInside, 0u);
    EXPECT_EQ(third, (ExtendedBits { 0x3FFD, 0xAAAAAAAAAAAAAAAB }));
    // Inexact comes from the third and ZeroDivide from the division after it.
    EXPECT_EQ(FlagNames(flagsAfterFault), FlagNames(fpu::ZeroDivide | fpu::Inexact));
    EXPECT_EQ(controlAfter, CallerControl);
    // Faults raised inside the scope must not be added to the caller's flags, nor may the caller's
    // own be lost.
    EXPECT_EQ(FlagNames(flagsAfter), FlagNames(row.flags));
}

TEST_P(ScopeRows, RestoresWhenLeftByAnError)
{
    const ScopeRow &row = GetParam();
    EnterCaller();
    bool caught = false;
    try {
        fpu::Scope scope;
        (void)(Make(Largest) * Make(Two));
        // Turns the overflow into an exception while the scope is open. Unwinding destroys the
        // scope before the handler runs, so the state read afterwards is already the caller's.
        fpu::CheckFaults();
    } catch (const rtl::EOverflow &) {
        caught = true;
    }
    const std::uint16_t controlAfter = fpu::ReadControl();
    const unsigned flagsAfter = fpu::ReadFlags();
    fpu::ClearFlags();
    fpu::WriteControl(fpu::StandardControl);

    EXPECT_TRUE(caught);
    EXPECT_EQ(controlAfter, CallerControl);
    EXPECT_EQ(FlagNames(flagsAfter), FlagNames(row.flags));
}

INSTANTIATE_TEST_SUITE_P(Extended, ScopeRows, testing::ValuesIn(ScopeTable),
    [](const auto &p) { return std::string(p.param.name); });

// ---------------------------------------------------------------------------
// Fault flags to errors

struct FaultRow
{
    const char *name;
    unsigned flags;
    const std::type_info *error; // nullptr: nothing raised
    const char *message;
};

void PrintTo(const FaultRow &row, std::ostream *os)
{
    *os << row.name << ": " << FlagNames(row.flags) << " -> "
        << (row.message ? row.message : "nothing");
}

// When several flags are set, one error is raised: invalid and zero divide both come ahead of
// overflow. Underflow, inexact and denormal raise nothing.
const FaultRow FaultTable[] = {
    { "invalid", fpu::Invalid, &typeid(rtl::EInvalidOp), "Invalid floating point operation" },
    { "zero_divide", fpu::ZeroDivide, &typeid(rtl::EZeroDivide),
        "Floating point division by zero" },
    { "overflow", fpu::Overflow | fpu::Inexact, &typeid(rtl::EOverflow),
        "Floating point overflow" },
    { "invalid_before_overflow", fpu::Invalid | fpu::Overflow, &typeid(rtl::EInvalidOp),
        "Invalid floating point operation" },
    { "zero_divide_before_overflow", fpu::ZeroDivide | fpu::Overflow, &typeid(rtl::EZeroDivide),
        "Floating point division by zero" },
    { "silent_flags", fpu::Underflow | fpu::Inexact | fpu::Denormal, nullptr, nullptr },
    { "no_flags", 0, nullptr, nullptr },
};

class FaultRows : public ExtendedTest, public testing::WithParamInterface<FaultRow>
{ };

TEST_P(FaultRows, RaiseTheirErrorAndClearTheFlags)
{
    const FaultRow &row = GetParam();
    if (row.flags != 0)
        fpu::WriteFlags(row.flags);
    const std::type_info *raised = nullptr;
    std::string message;
    try {
        fpu::CheckFaults();
    } catch (const rtl::EMathError &error) {
        // Caught by reference, so typeid reports the class actually thrown and not EMathError. The
        // type_info lives as long as the program, so its address may outlast the handler.
        raised = &typeid(error);
        message = error.message();
    }
    const unsigned flagsAfter = fpu::ReadFlags();
    if (row.error == nullptr) {
        // The streamed text is evaluated only on failure, when raised is not null.
        EXPECT_EQ(raised, nullptr) << raised->name();
        EXPECT_EQ(FlagNames(flagsAfter), FlagNames(row.flags)); // left for the caller
        return;
    }
    // ASSERT leaves the test here, so the next check never dereferences null.
    ASSERT_NE(raised, nullptr);
    // Compares the type_info objects, since the language does not promise one address per type.
    // The match is exact: a class derived from the expected one fails.
    EXPECT_EQ(*raised, *row.error) << raised->name();
    EXPECT_EQ(message, row.message);
    // The throw must also clear the flags, or the next CheckFaults would report the same fault
    // again.
    EXPECT_EQ(flagsAfter, 0u);
}

INSTANTIATE_TEST_SUITE_P(Extended, FaultRows, testing::ValuesIn(FaultTable),
    [](const auto &p) { return std::string(p.param.name); });

} // namespace
