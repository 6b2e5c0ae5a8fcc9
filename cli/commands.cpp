/*
 * Turns operands into one conversion or a listing, and maps each outcome to an exit status.
 * ConvertOne splits off the last operand as the value, has the names before it resolved to a
 * measure and two units, and passes them to Convert. Results go to out and explanations to err.
 * Paths that print a result end in Finish, because a buffered stream may report a failed write
 * only when it is flushed.
 */
#include "cli/commands.h"

#include "catalogue/catalogue.h"
#include "cli/exit_codes.h"
#include "cli/fd_io.h"
#include "cli/options.h"
#include "cli/resolve.h"
#include "convert/conversion.h"
#include "convert/number_text.h"
#include "runtime/errors.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace cli {

namespace {

// The message of a name that resolves to nothing.
int NameError(std::FILE *err, const std::string &message)
{
    // The format adds no newline, so the line end has to come with the message.
    std::fprintf(err, "zintaro-convert: %s", message.c_str());
    return ExitUsage;
}

// Why the window would show "Error!": its message is never shown there, but a
// user at a terminal wants to know what to change.
void ExplainError(std::string_view value, std::FILE *err)
{
    // Called only for its exception: text that parses means the conversion, not the number's
    // spelling, was refused.
    try {
        convert::TextToValue(value);
        std::fprintf(err, "zintaro-convert: '%.*s' is out of range for this conversion\n",
            static_cast<int>(value.size()), value.data());
    } catch (const rtl::Exception &error) {
        std::fprintf(err, "zintaro-convert: %s\n", error.what());
    }
}

int Convert(int measure, int from, int to, std::string_view value, std::FILE *out, std::FILE *err)
{
    // The order of the tests matters: an escaped error prints nothing on out, while a range
    // warning still lets the result follow.
    const convert::ConvertOutcome outcome = convert::ConvertValue(measure, from, to, value);
    if (outcome.Escaped) {
        // As the program's error report shows it.
        const std::string message = rtl::ReportText(convert::EscapedMessage(outcome));
        std::fprintf(err, "%s\n", message.c_str());
        return ExitEscapedError;
    }
    if (outcome.RangeWarning)
        std::fputs("Out of range!\n", err);
    if (!outcome.Text) {
        std::fputs("zintaro-convert: the conversion gave no result\n", err);
        return ExitEscapedError;
    }
    std::fprintf(out, "%s\n", outcome.Text->c_str());
    // An unset SwapEnabled counts as not converted. The text has gone to out by then, so a script
    // sees it together with status 1.
    const bool converted = outcome.SwapEnabled.value_or(false);
    if (!converted)
        ExplainError(value, err);
    return Finish(converted ? ExitSuccess : ExitNotConverted, out, err);
}

} // namespace

int ConvertOne(const std::vector<std::string_view> &operands, std::FILE *out, std::FILE *err)
{
    // With three operands the measure is left out: m ft 1 gives the names m and ft and the value
    // 1.
    if (operands.size() != 3 && operands.size() != 4)
        return UsageError(err, "expected [MEASURE] FROM TO VALUE");
    const std::vector<std::string_view> names(operands.begin(), operands.end() - 1);
    const Resolution resolution = ResolveNames(names);
    if (!resolution.Found)
        return NameError(err, resolution.Message);
    const Units &units = *resolution.Found;
    return Convert(units.Measure, units.From, units.To, operands.back(), out, err);
}

int ListCatalogue(const std::vector<std::string_view> &operands, std::FILE *out, std::FILE *err)
{
    if (operands.size() > 1)
        return UsageError(err, "--list takes at most one MEASURE");
    if (operands.empty()) {
        for (int m = 0; m < catalogue::MeasureCount(); ++m)
            std::fprintf(out, "%2d  %s\n%s", m, catalogue::MeasureName(m).c_str(),
                UnitList(m, "    ").c_str());
        return Finish(ExitSuccess, out, err);
    }
    const MeasureResolution measure = ResolveMeasureName(operands[0]);
    if (!measure.Found)
        return NameError(err, measure.Message);
    std::fputs(UnitList(*measure.Found, "").c_str(), out);
    return Finish(ExitSuccess, out, err);
}

int Finish(int status, std::FILE *out, std::FILE *err)
{
    // ferror also catches an earlier write that failed although this flush succeeds.
    if (std::fflush(out) == 0 && !std::ferror(out))
        return status;
    // Read before any further output, which could change errno.
    const int error = WriteErrorNumber();
    if (error != 0)
        std::fprintf(
            err, "zintaro-convert: cannot write standard output: %s\n", std::strerror(error));
    else
        std::fputs("zintaro-convert: cannot write standard output\n", err);
    return ExitSystem;
}

} // namespace cli
