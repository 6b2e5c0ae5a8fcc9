// zintaro-convert's command line taken apart: the mode, the decimal mark
// asked for and the operands, or the usage error that stops the run.
//
//   --decimal-mark , Linear m ft 1,5  -> DecimalMark ',', Operands Linear m ft 1,5
//   --decimal-mark=5 ...              -> refused: a digit would read as part of the number
//   Linear m ft -- --5                -> Operands Linear m ft --5
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

struct Options
{
    bool Help = false;
    bool Version = false;
    bool List = false;
    bool Batch = false;
    std::optional<char> DecimalMark;
    std::vector<std::string_view> Operands;
};

struct ParsedOptions
{
    std::optional<Options> Found;
    std::string Message; // when nothing is found: what is wrong, one line
};

// args: the arguments after the program's name. The --complete mode is not
// an option of this line; the caller takes it first.
ParsedOptions ParseOptions(const std::vector<std::string_view> &args);

// Why mark cannot be the decimal mark, or an empty text when it can. A
// digit, a sign, an exponent letter, a space or a control character would
// be taken for part of a number, or break a line of the batch, in what is
// read and written; the locale's own mark is always taken.
std::string DecimalMarkProblem(char mark, char localeMark);

// The usage lines after the message, on err; returns ExitUsage.
int UsageError(std::FILE *err, std::string_view message);

// --help: the usage, the options, the name rule and the exit statuses.
void PrintHelp(std::FILE *out);

} // namespace cli
