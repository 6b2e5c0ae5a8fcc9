/*
 * Sorts the arguments into mode flags, a decimal mark and operands, and holds the fixed usage and
 * help texts. ParseOptions goes left to right and stops at the first bad argument, with a message
 * in place of options. It tests only the form of the mark; whether that character can be used
 * depends on the locale's mark and is DecimalMarkProblem's to tell, so a caller has to ask both.
 * Neither checks that the modes go together or how many operands came.
 */
#include "cli/options.h"

#include "cli/exit_codes.h"
#include "cli/names.h"

namespace cli {

namespace {

using namespace std::string_view_literals;

// The closing line feed matters: UsageError adds none after it, and PrintHelp's own one then makes
// a blank line.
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

constexpr const char *ExitStatusHelp
    = "Exit status: 0 a number was printed (also after \"Out of range!\");\n"
      "1 \"Error!\"; 2 usage error or, with --batch, a malformed line;\n"
      "3 the conversion failed with an error of its own (\"Floating point\n"
      "overflow.\"), nothing printed; 4 input or output failed.\n";

} // namespace

// Operands point into the caller's argument text, which must outlive the result. Mode flags add
// up; of several --decimal-mark the last one counts.
ParsedOptions ParseOptions(const std::vector<std::string_view> &args)
{
    ParsedOptions parsed;
    Options options;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // A single dash starts a VALUE such as -5, never an option.
        if (optionsEnded || !arg.starts_with("--")) {
            options.Operands.push_back(arg);
        } else if (arg == "--"sv) {
            optionsEnded = true;
        } else if (arg == "--help"sv) {
            options.Help = true;
        } else if (arg == "--version"sv) {
            options.Version = true;
        } else if (arg == "--list"sv) {
            options.List = true;
        } else if (arg == "--batch"sv) {
            options.Batch = true;
        } else if (arg == "--decimal-mark"sv || arg.starts_with("--decimal-mark=")) {
            std::string_view mark;
            // Only the form with '=' is longer than the bare option: "--decimal-mark=," gives ",",
            // and "--decimal-mark=" gives an empty mark, refused below.
            if (arg.size() > "--decimal-mark"sv.size()) {
                mark = arg.substr("--decimal-mark="sv.size());
            } else if (i + 1 < args.size()) {
                // The next argument is taken whatever it looks like: a "--" here is a mark of two
                // characters, which is refused, and does not end the options.
                mark = args[++i];
            } else {
                parsed.Message = "--decimal-mark needs a character";
                return parsed;
            }
            // One byte, and ASCII so that every output is valid UTF-8 text.
            if (mark.size() != 1 || static_cast<unsigned char>(mark[0]) >= 0x80) {
                parsed.Message
                    = "--decimal-mark needs exactly one ASCII character, not " + Quoted(mark);
                return parsed;
            }
            options.DecimalMark = mark[0];
        } else {
            parsed.Message = "unknown option " + Quoted(arg);
            return parsed;
        }
    }
    // Found is set only here, so every early return leaves it empty beside its message.
    parsed.Found = std::move(options);
    return parsed;
}

std::string DecimalMarkProblem(char mark, char localeMark)
{
    // Where char is signed, a byte from 0x80 up would be negative and pass for a control
    // character.
    const auto byte = static_cast<unsigned char>(mark);
    const bool control = byte < 0x20 || byte == 0x7F;
    const bool ofNumbers = control || (byte >= '0' && byte <= '9')
        || std::string_view("+-Ee ").find(mark) != std::string_view::npos;
    if (!ofNumbers || mark == localeMark)
        return {};
    static constexpr char Hex[] = "0123456789ABCDEF";
    // A raw control character could break the message's line, so its code is shown: a tab gives
    // 0x09, from 9 >> 4 = 0 and 9 & 0xF = 9.
    const std::string shown = control
        ? std::string("character 0x") + Hex[byte >> 4] + Hex[byte & 0xF]
        : Quoted(std::string_view(&mark, 1));
    return "--decimal-mark cannot be " + shown
        + ": digits, signs, 'E', 'e', spaces and control characters belong to numbers and lines";
}

int UsageError(std::FILE *err, std::string_view message)
{
    // A view need not end in a NUL, so its length goes along as the precision.
    std::fprintf(
        err, "zintaro-convert: %.*s\n%s", static_cast<int>(message.size()), message.data(), Usage);
    return ExitUsage;
}

void PrintHelp(std::FILE *out)
{
    std::fprintf(out, "%s\n%s\n%s\n%s", Usage, Help, NameRule, ExitStatusHelp);
}

} // namespace cli
