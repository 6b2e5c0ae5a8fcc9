// zintaro-convert: the converter's results without the window.
//
//   zintaro-convert Linear "metre [m]" "foot [ft]" 1   -> 3.28083989501312
//   zintaro-convert linear m ft 1                      -> the same: loose names
//   zintaro-convert ft m 3                             -> 0.9144: the one measure with both
//   zintaro-convert 6 2 0 -1                           -> -274.75, "Out of range!" on stderr
//   zintaro-convert --batch < cases.tsv                -> one JSON object per line
#include "catalogue/catalogue.h"
#include "cli/batch.h"
#include "cli/complete.h"
#include "cli/convert_main.h"
#include "cli/exit_codes.h"
#include "cli/names.h"
#include "cli/resolve.h"
#include "convert/conversion.h"
#include "convert/number_text.h"
#include "resources/product.h"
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

// Printed by --help on standard output and after each usage error on standard error.
constexpr const char *Usage = "usage: zintaro-convert [--decimal-mark C] [MEASURE] FROM TO VALUE\n"
                              "       zintaro-convert [--decimal-mark C] --batch\n"
                              "       zintaro-convert --list [MEASURE]\n"
                              "       zintaro-convert --help | --version\n";

constexpr const char *Help
    = "Converts VALUE from unit FROM to unit TO of MEASURE and prints what the\n"
      "converter's output box shows: a number, or \"Error!\" for a value that\n"
      "cannot be converted.\n"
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
      "  --version         print the program's name and version\n";

// Has to agree with the values in exit_codes.h.
constexpr const char *ExitStatusHelp
    = "Exit status: 0 a number was printed (also after \"Out of range!\");\n"
      "1 \"Error!\"; 2 usage error or, with --batch, a malformed line;\n"
      "3 the conversion failed with an error of its own (\"Floating point\n"
      "overflow.\"), nothing printed; 4 input or output failed.\n";

// For mistakes in the form of the command line: the usage text follows the message. A name that is
// not found goes through NameError instead.
int UsageError(const std::string &message)
{
    std::fprintf(stderr, "zintaro-convert: %s\n%s", message.c_str(), Usage);
    return cli::ExitUsage;
}

// The entry after those of the measures holds the last measure's index, so loops over the measures
// run up to and including it.
int LastMeasure()
{
    return catalogue::LastIndex[catalogue::MeasureSlots];
}

// The message of a name that resolves to nothing, on standard error.
int NameError(const std::string &message)
{
    // Printed without an added line end or the usage text, unlike in UsageError.
    std::fprintf(stderr, "zintaro-convert: %s", message.c_str());
    return cli::ExitUsage;
}

// Standard output may be a closed pipe or a full disk: that is a failure, not a result.
int Finish(int status)
{
    // Output sits in the stdio buffer until this flush, so a full disk may show up only here.
    // ferror also catches a write that failed earlier, which a later successful flush would not
    // report. Either way the caller's status is replaced by ExitSystem.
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
        // Each measure's line is followed by its units, indented by four spaces. With a MEASURE
        // given, below, the units are printed alone and without the indent.
        for (int m = 0; m <= LastMeasure(); ++m)
            std::printf("%2d  %s\n%s", m, catalogue::MeasureNames[m].c_str(),
                cli::UnitList(m, "    ").c_str());
        return Finish(cli::ExitSuccess);
    }
    const cli::MeasureResolution measure = cli::ResolveMeasureName(operands[0]);
    if (!measure.Found)
        return NameError(measure.Message);
    std::fputs(cli::UnitList(*measure.Found, "").c_str(), stdout);
    return Finish(cli::ExitSuccess);
}

// Why the window would show "Error!": its message is never shown there, but a
// user at a terminal wants to know what to change.
void ExplainError(std::string_view value)
{
    // Parses the text a second time just to learn the reason. If it throws, the text is not a
    // number and the exception says why. If it does not, the number was readable and the
    // conversion itself must have refused it.
    try {
        convert::TextToValue(value);
        // The precision passes the length, since a string_view need not end in a null character.
        std::fprintf(stderr, "zintaro-convert: '%.*s' is out of range for this conversion\n",
            static_cast<int>(value.size()), value.data());
    } catch (const rtl::Exception &error) {
        std::fprintf(stderr, "zintaro-convert: %s\n", error.what());
    }
}

// Only the result goes to standard output; warnings and explanations go to standard error, so a
// script can capture the number alone. "Error!" counts as a result and is printed there too, with
// exit status 1 to tell it apart.
int Convert(int measure, int from, int to, std::string_view value)
{
    const convert::ConvertOutcome outcome = convert::ConvertValue(measure, from, to, value);
    // Checked first, because an escaped error leaves no result to print: 1e308 can end in an
    // overflow, which is reported on standard error with status 3.
    if (outcome.Escaped) {
        // As the program's error report shows it.
        const std::string message = rtl::ReportText(convert::EscapedMessage(outcome));
        std::fprintf(stderr, "%s\n", message.c_str());
        return cli::ExitEscapedError;
    }
    // A warning does not stop the run: the number still follows, and the status stays 0 if the
    // conversion succeeded.
    if (outcome.RangeWarning)
        std::fputs("Out of range!\n", stderr);
    if (!outcome.Text) {
        std::fputs("zintaro-convert: the conversion gave no result\n", stderr);
        return cli::ExitEscapedError;
    }
    std::printf("%s\n", outcome.Text->c_str());
    // The state of the swap button doubles as the sign of success. A state that was never set
    // counts as not converted.
    const bool converted = outcome.SwapEnabled.value_or(false);
    if (!converted)
        ExplainError(value);
    return Finish(converted ? cli::ExitSuccess : cli::ExitNotConverted);
}

int ConvertOne(const std::vector<std::string_view> &operands)
{
    // Three operands are FROM TO VALUE, four have the measure in front. ResolveNames tells the two
    // forms apart by the number of names it gets, two or three.
    if (operands.size() != 3 && operands.size() != 4)
        return UsageError("expected [MEASURE] FROM TO VALUE");
    const std::vector<std::string_view> names(operands.begin(), operands.end() - 1);
    const cli::Resolution resolution = cli::ResolveNames(names);
    if (!resolution.Found)
        return NameError(resolution.Message);
    // Refers into resolution, which therefore has to live until Convert returns.
    const cli::Units &units = *resolution.Found;
    return Convert(units.Measure, units.From, units.To, operands.back());
}

// --complete CURSOR WORD...: the completion script's question, never typed by
// a user (and so not in --help): the words that may stand at WORDS[CURSOR].
int Complete(int argc, char **argv)
{
    std::size_t cursor = 0;
    const std::string_view text = argc > 2 ? argv[2] : "";
    // At most four digits, so the cursor is 9999 at most and the sum below cannot overflow. A
    // missing argument counts as empty and is turned away here too, which guarantees that argv + 3
    // is not past argc. No message is printed, only the status.
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != text.npos)
        return cli::ExitUsage;
    for (const char c : text)
        cursor = cursor * 10 + static_cast<std::size_t>(c - '0');
    const std::vector<std::string_view> words(argv + 3, argv + argc);
    // Completions reads the names from the catalogue, so it has to be built before the call.
    catalogue::BuildCatalogue();
    for (const std::string &word : cli::Completions(cursor, words))
        std::printf("%s\n", word.c_str());
    return Finish(cli::ExitSuccess);
}

int Run(int argc, char **argv)
{
    // Tested before any option is parsed, because the words that follow may be unfinished options
    // such as "--li", which the loop below would reject as unknown.
    if (argc > 1 && argv[1] == "--complete"sv)
        return Complete(argc, argv);
    bool help = false;
    bool list = false;
    bool batch = false;
    bool version = false;
    std::optional<char> decimalMark;
    std::vector<std::string_view> operands;
    bool optionsEnded = false;
    // The loop only records what was asked for and acts on nothing, so options may stand before,
    // between or after the operands. A bad option ends the run at once, even if --help is also
    // given.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A single dash starts a VALUE such as -5, never an option.
        if (optionsEnded || !arg.starts_with("--")) {
            operands.push_back(arg);
        } else if (arg == "--"sv) {
            optionsEnded = true;
        } else if (arg == "--help"sv) {
            help = true;
        } else if (arg == "--version"sv) {
            version = true;
        } else if (arg == "--list"sv) {
            list = true;
        } else if (arg == "--batch"sv) {
            batch = true;
        } else if (arg == "--decimal-mark"sv || arg.starts_with("--decimal-mark=")) {
            std::string_view mark;
            // A longer argument can only be the form with "=": "--decimal-mark=," gives ",", and
            // "--decimal-mark=" gives an empty mark, refused below. The short form takes the next
            // argument whatever it looks like, and the increment keeps the loop from reading it
            // again as an operand.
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
    // Help comes before version, and both before the check for conflicting options. Neither needs
    // the catalogue or the locale.
    if (help) {
        std::printf("%s\n%s\n%s\n%s", Usage, Help, cli::NameRule, ExitStatusHelp);
        return Finish(cli::ExitSuccess);
    }
    if (version) {
        std::printf("zintaro-convert %s\n", product::Version);
        return Finish(cli::ExitSuccess);
    }
    if (list && batch)
        return UsageError("--list and --batch exclude each other");

    // Everything from here on looks up names or units, so the catalogue is built first. Listing
    // needs no number format and returns before it is loaded.
    catalogue::BuildCatalogue();
    if (list)
        return List(operands);

    // The separator of the user's numeric locale, as the window program reads it.
    convert::LoadNumberFormat();
    // Set after the locale's format is loaded, so that the option has the last word.
    if (decimalMark)
        convert::DecimalMark = *decimalMark;

    if (batch) {
        if (!operands.empty())
            return UsageError("--batch reads its cases from standard input, not from arguments");
        // The batch writes to descriptor 1 directly, past the stdio buffer. Anything still held
        // there would otherwise come out after the batch's lines.
        std::fflush(stdout);
        return cli::RunBatch(0, 1, 2);
    }
    return ConvertOne(operands);
}

} // namespace

int cli::ConvertMain(int argc, char **argv)
{
    try {
        // Memory running out anywhere in the run ends up here and becomes status 4. The message is
        // a constant string, so reporting it builds no further text.
        return Run(argc, argv);
    } catch (const std::bad_alloc &) {
        std::fputs("zintaro-convert: out of memory\n", stderr);
        return cli::ExitSystem;
    }
}
