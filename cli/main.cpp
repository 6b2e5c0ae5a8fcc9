// zintaro-convert: the converter's results without the window.
//
//   zintaro-convert Linear "metre [m]" "foot [ft]" 1   -> 3.28083989501312
//   zintaro-convert 6 2 0 -1                           -> -274.75, "Out of range!" on stderr
//   zintaro-convert --batch < cases.tsv                -> one JSON object per line
#include "catalogue/catalogue.h"
#include "cli/batch.h"
#include "cli/convert_main.h"
#include "cli/exit_codes.h"
#include "convert/conversion.h"
#include "convert/number_text.h"
#include "runtime/errors.h"

#include <cstdio>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::string_view_literals;

constexpr const char *Usage = "usage: zintaro-convert [--decimal-mark C] MEASURE FROM TO VALUE\n"
                              "       zintaro-convert [--decimal-mark C] --batch\n"
                              "       zintaro-convert --list [MEASURE]\n"
                              "       zintaro-convert --help\n";

constexpr const char *Help
    = "Converts VALUE from unit FROM to unit TO of MEASURE and prints what the\n"
      "converter's output box shows: a number, or \"Error!\" for a value that\n"
      "cannot be converted. MEASURE, FROM and TO are exact catalogue names or\n"
      "their indices (see --list).\n"
      "\n"
      "  --list [MEASURE]  print the measures and their units with indices\n"
      "  --decimal-mark C  the decimal separator to read and write (one ASCII\n"
      "                    character; default: the one of the user's locale)\n"
      "  --batch           one conversion per line of standard input,\n"
      "                    M<TAB>A<TAB>B<TAB>TEXT with indices; one JSON object\n"
      "                    {\"text\": T, \"swap\": S, \"warning\": W, \"error\": E}\n"
      "                    per line on standard output, {\"invalid\": REASON} for\n"
      "                    a malformed line; M, A and B are 32-bit integers\n"
      "                    (digits, an optional leading '-'), M outside 0..9\n"
      "                    converts nothing\n"
      "  --                every later argument is an operand (a VALUE such as\n"
      "                    \"--5\"); a VALUE such as -5 needs no --\n"
      "\n"
      "Exit status: 0 a number was printed (also after \"Out of range!\");\n"
      "1 \"Error!\"; 2 usage error or, with --batch, a malformed line;\n"
      "3 the conversion failed with an error of its own (\"Floating point\n"
      "overflow.\"), nothing printed; 4 input or output failed.\n";

int UsageError(const std::string &message)
{
    std::fprintf(stderr, "zintaro-convert: %s\n%s", message.c_str(), Usage);
    return cli::ExitUsage;
}

// Digits only, so that a name can never be taken for an index.
std::optional<int> IndexText(std::string_view text, int last)
{
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > last)
        return std::nullopt;
    return value;
}

int LastMeasure()
{
    return catalogue::LastIndex[catalogue::MeasureSlots];
}

std::string MeasureList(const char *indent)
{
    std::string list;
    for (int m = 0; m <= LastMeasure(); ++m) {
        char index[16];
        std::snprintf(index, sizeof index, "%s%2d  ", indent, m);
        list += index;
        list += catalogue::MeasureNames[m];
        list += '\n';
    }
    return list;
}

std::string UnitList(int measure, const char *indent)
{
    std::string list;
    for (int u = 0; u <= catalogue::LastIndex[measure]; ++u) {
        char index[16];
        std::snprintf(index, sizeof index, "%s%2d  ", indent, u);
        list += index;
        list += catalogue::UnitNames[measure][u];
        list += '\n';
    }
    return list;
}

std::optional<int> FindMeasure(std::string_view text)
{
    for (int m = 0; m <= LastMeasure(); ++m)
        if (catalogue::MeasureNames[m] == text)
            return m;
    return IndexText(text, LastMeasure());
}

std::optional<int> FindUnit(int measure, std::string_view text)
{
    for (int u = 0; u <= catalogue::LastIndex[measure]; ++u)
        if (catalogue::UnitNames[measure][u] == text)
            return u;
    return IndexText(text, catalogue::LastIndex[measure]);
}

int UnknownMeasure(std::string_view text)
{
    std::fprintf(stderr, "zintaro-convert: unknown measure '%.*s'; the measures are:\n%s",
        static_cast<int>(text.size()), text.data(), MeasureList("  ").c_str());
    return cli::ExitUsage;
}

int UnknownUnit(int measure, std::string_view text)
{
    std::fprintf(stderr, "zintaro-convert: unknown unit '%.*s' of measure '%s'; its units are:\n%s",
        static_cast<int>(text.size()), text.data(), catalogue::MeasureNames[measure].c_str(),
        UnitList(measure, "  ").c_str());
    return cli::ExitUsage;
}

// Standard output may be a closed pipe or a full disk: that is a failure, not a result.
int Finish(int status)
{
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "zintaro-convert: cannot write standard output\n");
        return cli::ExitSystem;
    }
    return status;
}

int List(const std::vector<std::string_view> &operands)
{
    if (operands.size() > 1)
        return UsageError("--list takes at most one MEASURE");
    if (operands.empty()) {
        for (int m = 0; m <= LastMeasure(); ++m)
            std::printf(
                "%2d  %s\n%s", m, catalogue::MeasureNames[m].c_str(), UnitList(m, "    ").c_str());
        return Finish(cli::ExitSuccess);
    }
    const auto measure = FindMeasure(operands[0]);
    if (!measure)
        return UnknownMeasure(operands[0]);
    std::fputs(UnitList(*measure, "").c_str(), stdout);
    return Finish(cli::ExitSuccess);
}

// Why the window would show "Error!": its message is never shown there, but a
// user at a terminal wants to know what to change.
void ExplainError(std::string_view value)
{
    try {
        convert::TextToValue(value);
        std::fprintf(stderr, "zintaro-convert: '%.*s' is out of range for this conversion\n",
            static_cast<int>(value.size()), value.data());
    } catch (const rtl::Exception &error) {
        std::fprintf(stderr, "zintaro-convert: %s\n", error.what());
    }
}

int ConvertOne(const std::vector<std::string_view> &operands)
{
    if (operands.size() != 4)
        return UsageError("expected MEASURE FROM TO VALUE");
    const auto measure = FindMeasure(operands[0]);
    if (!measure)
        return UnknownMeasure(operands[0]);
    const auto from = FindUnit(*measure, operands[1]);
    if (!from)
        return UnknownUnit(*measure, operands[1]);
    const auto to = FindUnit(*measure, operands[2]);
    if (!to)
        return UnknownUnit(*measure, operands[2]);

    const convert::ConvertOutcome outcome
        = convert::ConvertValue(*measure, *from, *to, operands[3]);
    if (outcome.Escaped) {
        // As the program's error report shows it.
        const std::string message = rtl::ReportText(convert::EscapedMessage(outcome));
        std::fprintf(stderr, "%s\n", message.c_str());
        return cli::ExitEscapedError;
    }
    if (outcome.RangeWarning)
        std::fputs("Out of range!\n", stderr);
    if (!outcome.Text) {
        std::fputs("zintaro-convert: the conversion gave no result\n", stderr);
        return cli::ExitEscapedError;
    }
    std::printf("%s\n", outcome.Text->c_str());
    const bool converted = outcome.SwapEnabled.value_or(false);
    if (!converted)
        ExplainError(operands[3]);
    return Finish(converted ? cli::ExitSuccess : cli::ExitNotConverted);
}

int Run(int argc, char **argv)
{
    bool help = false;
    bool list = false;
    bool batch = false;
    std::optional<char> decimalMark;
    std::vector<std::string_view> operands;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A single dash starts a VALUE such as -5, never an option.
        if (optionsEnded || !arg.starts_with("--")) {
            operands.push_back(arg);
        } else if (arg == "--"sv) {
            optionsEnded = true;
        } else if (arg == "--help"sv) {
            help = true;
        } else if (arg == "--list"sv) {
            list = true;
        } else if (arg == "--batch"sv) {
            batch = true;
        } else if (arg == "--decimal-mark"sv || arg.starts_with("--decimal-mark=")) {
            std::string_view mark;
            if (arg.size() > "--decimal-mark"sv.size()) {
                mark = arg.substr("--decimal-mark="sv.size());
            } else if (i + 1 < argc) {
                mark = argv[++i];
            } else {
                return UsageError("--decimal-mark needs a character");
            }
            // One byte, and ASCII so that every output is valid UTF-8 text.
            if (mark.size() != 1 || static_cast<unsigned char>(mark[0]) >= 0x80)
                return UsageError("--decimal-mark needs exactly one ASCII character, not '"
                    + std::string(mark) + "'");
            decimalMark = mark[0];
        } else {
            return UsageError("unknown option '" + std::string(arg) + "'");
        }
    }
    if (help) {
        std::printf("%s\n%s", Usage, Help);
        return Finish(cli::ExitSuccess);
    }
    if (list && batch)
        return UsageError("--list and --batch exclude each other");

    catalogue::BuildCatalogue();
    if (list)
        return List(operands);

    // The separator of the user's numeric locale, as the window program reads it.
    convert::LoadNumberFormat();
    if (decimalMark)
        convert::DecimalMark = *decimalMark;

    if (batch) {
        if (!operands.empty())
            return UsageError("--batch reads its cases from standard input, not from arguments");
        std::fflush(stdout);
        return cli::RunBatch(0, 1, 2);
    }
    return ConvertOne(operands);
}

} // namespace

int cli::ConvertMain(int argc, char **argv)
{
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc &) {
        std::fputs("zintaro-convert: out of memory\n", stderr);
        return cli::ExitSystem;
    }
}
