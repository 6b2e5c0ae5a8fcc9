// zintaro-convert on input meant to break a line reader: lines that end on,
// before and after the edges of its read blocks, input that arrives through a
// pipe in uneven pieces, NUL bytes where a C string would end, and arguments
// far longer than any name or number.
#include "tests/cli/convert_program.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::string_view_literals;
using clitest::Lines;
using clitest::RunConvert;

constexpr std::size_t MiB = std::size_t { 1 } << 20;

std::string Number(std::string_view text)
{
    return R"({"text": ")" + std::string(text)
        + R"(", "swap": true, "warning": false, "error": null})";
}
std::string Failed()
{
    return R"({"text": "Error!", "swap": false, "warning": false, "error": null})";
}
std::string Invalid(std::string_view reason)
{
    return R"({"invalid": ")" + std::string(reason) + R"("})";
}

// A literal with its NUL bytes, all but the terminating one.
template <std::size_t N> std::string Bytes(const char (&literal)[N])
{
    return std::string(literal, N - 1);
}

// A line "3 TAB 21 TAB 21 TAB <spaces>digit" of exactly `length` bytes
// before its LF: the same unit on both sides, so its answer is the digit.
std::string PaddedLine(std::size_t length, char digit)
{
    const std::string head = "3\t21\t21\t";
    return head + std::string(length - head.size() - 1, ' ') + digit;
}

// The converter with standard input a pipe, fed in pieces of uneven sizes,
// so that its reads end anywhere in a line.
clitest::ProgramResult RunThroughPipe(const std::vector<std::string> &args, std::string_view input)
{
    clitest::ProgramOptions options;
    options.InputPieces = { 1, 4095, 2, 65537, 3, 9, 131071, 7 };
    return RunConvert(args, input, options);
}

const std::vector<std::string> BatchPoint = { "--batch", "--decimal-mark", "." };

// ---------------------------------------------------------------------------
// Line ends at the edges of the reader's blocks (a mebibyte, doubling for a
// longer line), fed from a file and through a pipe: every line answered once,
// in order.

// The inputs are made when a test runs, not when the program starts: every
// test of this program runs in a process of its own.
struct Case
{
    std::string Input;
    std::vector<std::string> Expected;
};

struct BoundaryRow
{
    const char *name;
    Case (*make)();
};
void PrintTo(const BoundaryRow &row, std::ostream *os)
{
    *os << row.name;
}

// The first LF falls at offset MiB + shift.
template <long Shift> Case FirstLfAt()
{
    const auto length = static_cast<std::size_t>(static_cast<long>(MiB) + Shift);
    return { PaddedLine(length, '1') + "\n" + PaddedLine(20, '2') + "\n",
        { Number("1"), Number("2") } };
}

const BoundaryRow BoundaryRows[] = {
    { "lf_just_before_a_block_edge", FirstLfAt<-1> },
    { "lf_on_a_block_edge", FirstLfAt<0> },
    { "lf_just_after_a_block_edge", FirstLfAt<1> },
    { "input_ends_on_a_block_edge_without_lf",
        [] {
            return Case { PaddedLine(20, '1') + "\n" + PaddedLine(MiB - 21, '2'),
                { Number("1"), Number("2") } };
        } },
    { "line_across_three_blocks_without_lf",
        [] {
            return Case { PaddedLine(3 * MiB + 5, '7'), { Number("7") } };
        } },
    { "short_lines_across_block_edges",
        [] {
            Case many;
            while (many.Input.size() < 2 * MiB + 100) {
                const char digit = static_cast<char>('1' + many.Expected.size() % 9);
                many.Input += PaddedLine(9 + many.Expected.size() % 23, digit) + "\n";
                many.Expected.push_back(Number(std::string_view(&digit, 1)));
            }
            return many;
        } },
};

class BatchBlockEdges : public testing::TestWithParam<BoundaryRow>
{ };

TEST_P(BatchBlockEdges, EveryLineAnsweredOnceFromFileAndPipe)
{
    const Case c = GetParam().make();
    const auto fromFile = RunConvert(BatchPoint, c.Input);
    EXPECT_EQ(fromFile.Status, 0) << fromFile.Err.substr(0, 300);
    EXPECT_EQ(Lines(fromFile.Out), c.Expected);
    const auto fromPipe = RunThroughPipe(BatchPoint, c.Input);
    EXPECT_EQ(fromPipe.Status, 0) << fromPipe.Err.substr(0, 300);
    EXPECT_EQ(Lines(fromPipe.Out), c.Expected);
}
INSTANTIATE_TEST_SUITE_P(Input, BatchBlockEdges, testing::ValuesIn(BoundaryRows),
    [](const auto &p) { return std::string(p.param.name); });

// ---------------------------------------------------------------------------
// NUL is a byte like any other: it ends neither the text nor the line.

struct NulRow
{
    const char *name;
    Case (*make)();
    int status;
};
void PrintTo(const NulRow &row, std::ostream *os)
{
    *os << row.name;
}

const NulRow NulRows[] = {
    { "nul_after_a_number",
        [] {
            return Case { Bytes("3\t21\t21\t5\0\n"), { Failed() } };
        },
        0 },
    { "nul_before_a_number",
        [] {
            return Case { Bytes("3\t21\t21\t\0"
                                "5\n"),
                { Failed() } };
        },
        0 },
    { "ten_megabytes_of_nul_text",
        [] {
            return Case { "3\t21\t21\t" + std::string(10 * MiB, '\0') + "\n", { Failed() } };
        },
        0 },
    { "ten_megabytes_of_nul_only",
        [] {
            return Case { std::string(10 * MiB, '\0'), { Invalid("fewer than three TABs") } };
        },
        2 },
    { "nul_line_between_numbers",
        [] {
            return Case { Bytes("3\t21\t21\t1\n\0\n3\t21\t21\t2"),
                { Number("1"), Invalid("fewer than three TABs"), Number("2") } };
        },
        2 },
};

class BatchNul : public testing::TestWithParam<NulRow>
{ };

TEST_P(BatchNul, IsAnOrdinaryByte)
{
    const NulRow &row = GetParam();
    const Case c = row.make();
    const auto result = RunThroughPipe(BatchPoint, c.Input);
    EXPECT_EQ(result.Status, row.status) << result.Err.substr(0, 300);
    EXPECT_EQ(Lines(result.Out), c.Expected);
}
INSTANTIATE_TEST_SUITE_P(Input, BatchNul, testing::ValuesIn(NulRows),
    [](const auto &p) { return std::string(p.param.name); });

// A ten-megabyte line of digits that is a number after all (leading zeros),
// arriving in pieces without a final LF.
TEST(BatchHugeLine, ThroughAPipeWithoutFinalLf)
{
    const std::string input = "3\t21\t21\t" + std::string(10 * MiB, '0') + "42";
    const auto result = RunThroughPipe(BatchPoint, input);
    EXPECT_EQ(result.Status, 0) << result.Err.substr(0, 300);
    EXPECT_EQ(Lines(result.Out), std::vector<std::string> { Number("42") });
}

// ---------------------------------------------------------------------------
// One conversion from arguments far longer than any name or number.

struct ArgumentRow
{
    const char *name;
    std::vector<std::string> args;
    int status;
    const char *out;
    const char *errHas;
};
void PrintTo(const ArgumentRow &row, std::ostream *os)
{
    *os << row.name;
}

std::string AllBytesButNul()
{
    std::string bytes;
    for (int b = 1; b < 256; ++b)
        bytes += static_cast<char>(b);
    return bytes;
}

// Far longer than any name or number; Windows takes a command line of at
// most 32767 characters in all.
#ifdef _WIN32
constexpr std::size_t LongArgument = 30000;
#else
constexpr std::size_t LongArgument = 100000;
#endif

const ArgumentRow ArgumentRows[] = {
    { "huge_digits", { "3", "21", "21", std::string(LongArgument, '9') }, 1, "Error!\n",
        "is not a valid floating point value" },
    { "every_byte_as_value", { "3", "21", "21", AllBytesButNul() }, 1, "Error!\n",
        "is not a valid floating point value" },
    { "huge_measure", { std::string(LongArgument, 'L'), "0", "0", "1" }, 2, "", "unknown measure" },
    { "every_byte_as_unit", { "Linear", AllBytesButNul(), "0", "1" }, 2, "", "unknown unit" },
};

class SingleHostile : public testing::TestWithParam<ArgumentRow>
{ };

TEST_P(SingleHostile, FailsClearly)
{
    const ArgumentRow &row = GetParam();
    auto args = row.args;
    args.insert(args.begin(), { "--decimal-mark", "." });
    const auto result = RunConvert(args);
    EXPECT_EQ(result.Status, row.status);
    EXPECT_EQ(result.Out, row.out);
    EXPECT_NE(result.Err.find(row.errHas), std::string::npos) << result.Err.substr(0, 300);
}
INSTANTIATE_TEST_SUITE_P(Arguments, SingleHostile, testing::ValuesIn(ArgumentRows),
    [](const auto &p) { return std::string(p.param.name); });

} // namespace
