// The software extended type beside the x87 unit, per operation: the cost of
// a build without the unit. Operands cycle through a table of ordinary values
// (the sizes a conversion meets), so the figures are the common path, not
// the edges.
#include "runtime/extended.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>

namespace {

// A power of two, so the modulo in the timed loop can reduce to a mask instead of a division.
constexpr std::size_t Operands = 64;

// Used only as a template argument: Operation reads the number type from E, so both paths run the
// same loop.
struct SoftPath
{
    using E = rtl::soft::Extended;
};
#if defined(ZINTARO_HAVE_X87)
struct X87Path
{
    using E = rtl::x87::Extended;
};
#endif

// Each E gets its own table, built on the first call; the fixed seed hands both types the same bit
// patterns.
template <class E> const E *Table()
{
    static const auto table = [] {
        // A lambda cannot return a bare array by value, so a struct carries it.
        struct Values
        {
            E Items[Operands];
        } v;
        std::uint64_t state = 0x243F6A8885A308D3u;
        for (E &item : v.Items) {
            state = state * 6364136223846793005u + 1442695040888963407u;
            // Mantissas of all kinds, magnitudes from about 1e-6 to 1e6.
            const auto exponent = static_cast<std::uint16_t>(16383 - 20 + (state >> 59));
            // The top five bits of state, 0 to 31, chose an exponent of 16363 to 16394; the shift
            // drops them from the mantissa. The OR sets the explicit integer bit, so each value is
            // normal, positive and never a zero divisor.
            item = E::FromBits(exponent, (state << 5) | 0x8000000000000000u);
        }
        return v;
    }();
    return table.Items;
}

// FromDouble is the final else in Operation, so a new kind without its own branch would be timed
// as FromDouble.
enum class Kind { Add, Subtract, Multiply, Divide, Compare, RoundToInteger, ToDouble, FromDouble };

template <class Path, Kind K> void Operation(benchmark::State &state)
{
    using E = typename Path::E;
    // Fetched before the loop, so building the table is not timed.
    const E *values = Table<E>();
    std::size_t i = 0;
    for (auto _ : state) {
        // Neighbours are paired, and the last wraps: i = 63 takes items 63 and 0.
        const E a = values[i % Operands], b = values[(i + 1) % Operands];
        ++i;
        // Chosen at compile time, so no dispatch is timed.
        if constexpr (K == Kind::Add)
            benchmark::DoNotOptimize(a + b);
        else if constexpr (K == Kind::Subtract)
            benchmark::DoNotOptimize(a - b);
        else if constexpr (K == Kind::Multiply)
            benchmark::DoNotOptimize(a * b);
        else if constexpr (K == Kind::Divide)
            benchmark::DoNotOptimize(a / b);
        else if constexpr (K == Kind::Compare)
            benchmark::DoNotOptimize(a < b);
        else if constexpr (K == Kind::RoundToInteger)
            benchmark::DoNotOptimize(a.RoundToInteger());
        else if constexpr (K == Kind::ToDouble)
            benchmark::DoNotOptimize(a.ToDouble());
        else
            benchmark::DoNotOptimize(E::FromDouble(1.0 / static_cast<double>(i % 7 + 1)));
    }
}

#define ZINTARO_SOFT_BENCH(kind)                                                                   \
    BENCHMARK_TEMPLATE(Operation, SoftPath, Kind::kind)->Name("soft/" #kind)
ZINTARO_SOFT_BENCH(Add);
ZINTARO_SOFT_BENCH(Subtract);
ZINTARO_SOFT_BENCH(Multiply);
ZINTARO_SOFT_BENCH(Divide);
ZINTARO_SOFT_BENCH(Compare);
ZINTARO_SOFT_BENCH(RoundToInteger);
ZINTARO_SOFT_BENCH(ToDouble);
ZINTARO_SOFT_BENCH(FromDouble);

#if defined(ZINTARO_HAVE_X87)
#define ZINTARO_X87_BENCH(kind)                                                                    \
    BENCHMARK_TEMPLATE(Operation, X87Path, Kind::kind)->Name("x87/" #kind)
ZINTARO_X87_BENCH(Add);
ZINTARO_X87_BENCH(Subtract);
ZINTARO_X87_BENCH(Multiply);
ZINTARO_X87_BENCH(Divide);
ZINTARO_X87_BENCH(Compare);
ZINTARO_X87_BENCH(RoundToInteger);
ZINTARO_X87_BENCH(ToDouble);
ZINTARO_X87_BENCH(FromDouble);
#endif

} // namespace
