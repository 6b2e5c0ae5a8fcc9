#include "cli/batch.h"

#include "catalogue/catalogue.h"
#include "cli/exit_codes.h"
#include "cli/fd_io.h"
#include "cli/fd_writer.h"
#include "cli/json.h"
#include "convert/conversion.h"
#include "convert/number_text.h"
#include "runtime/extended.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace cli {
namespace {

// Reads and writes of this size keep the system calls few, and both buffers
// within the processor's second-level cache, where the system's copies in
// and out are faster than through a buffer of a megabyte. A line longer than
// what is left of the input buffer doubles it, so a line of many megabytes
// costs linear time.
constexpr std::size_t ReadBlock = std::size_t { 128 } << 10;
constexpr std::size_t OutputBlock = std::size_t { 128 } << 10;

enum class IndexParse { Ok, NotInteger, TooLarge };

IndexParse ParseIndex(std::string_view text, int &value)
{
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        i = 1;
    if (i == text.size())
        return IndexParse::NotInteger;
    // One past the magnitude of the most negative 32-bit integer: beyond it
    // the value can no longer come back into range, however many digits follow.
    constexpr std::int64_t Limit = std::int64_t { 1 } << 31;
    std::int64_t magnitude = 0;
    bool tooLarge = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return IndexParse::NotInteger;
        if (!tooLarge) {
            magnitude = magnitude * 10 + (c - '0');
            tooLarge = magnitude > Limit;
        }
    }
    if (tooLarge || magnitude > (negative ? Limit : Limit - 1))
        return IndexParse::TooLarge;
    value = static_cast<int>(negative ? -magnitude : magnitude);
    return IndexParse::Ok;
}

// The three indexes of a line and where its text starts.
struct LineFields
{
    int Measure = 0;
    int InUnit = 0;
    int OutUnit = 0;
    std::size_t TextStart = 0;
};

// The common line, "3\t21\t11\t...": a one-digit measure and units of one
// or two digits. Whether a unit has two digits is taken without a branch on
// it: half the units do, so a branch would guess wrong half the time.
// Anything else takes the careful way, which names what is wrong; so does a
// line shorter than the longest such start, "9\t99\t99\t", which is rare
// ("3\t1\t2\t5" is one) and would otherwise need a padded copy.
bool QuickFields(std::string_view line, LineFields &fields)
{
    constexpr std::size_t Head = 8;
    if (line.size() < Head)
        return false;
    const auto *p = reinterpret_cast<const unsigned char *>(line.data());
    const unsigned measure = p[0] - unsigned { '0' };
    bool ok = measure <= 9 && p[1] == '\t';
    std::size_t at = 2;
    const auto unit = [&](int &value) {
        const unsigned first = p[at] - unsigned { '0' };
        const unsigned second = p[at + 1] - unsigned { '0' };
        const unsigned two = second <= 9 ? 1 : 0;
        ok &= first <= 9 && p[at + 1 + two] == '\t';
        // first * 10 + second for two digits, first for one: no branch.
        value = static_cast<int>(first + two * (first * 9 + second));
        at += 2 + two;
    };
    unit(fields.InUnit);
    unit(fields.OutUnit);
    fields.Measure = static_cast<int>(measure);
    fields.TextStart = at;
    return ok;
}

// The pieces of an answer, each written once here: `{"text": T, "swap": S,
// "warning": W, "error": E}` and the LF. No swap state is null (no measure
// was chosen); the error is null or the message of an error that escaped
// the conversion.
constexpr char TextMember[] = "{\"text\": ";
constexpr char SwapNull[] = ", \"swap\": null";
constexpr char SwapTrue[] = ", \"swap\": true";
constexpr char SwapFalse[] = ", \"swap\": false";
constexpr char WarningTrue[] = ", \"warning\": true, \"error\": ";
constexpr char WarningFalse[] = ", \"warning\": false, \"error\": ";
constexpr char Null[] = "null";
constexpr char Close[] = "}\n";

// What follows an answer's text. Inlined, so that each call's tail is a few
// stores of known text, as if written out by hand.
[[gnu::always_inline]] inline char *PutTail(
    char *to, std::optional<bool> swap, bool warning, std::optional<std::string_view> error)
{
    if (!swap)
        to = Put(to, SwapNull);
    else
        to = *swap ? Put(to, SwapTrue) : Put(to, SwapFalse);
    to = warning ? Put(to, WarningTrue) : Put(to, WarningFalse);
    to = error ? PutJsonString(to, *error) : Put(to, Null);
    return Put(to, Close);
}

// The pieces joined, when compiled, into a block of Size bytes padded with
// NULs, and how many of them the pieces fill.
template <std::size_t Size> struct Joined
{
    std::array<char, Size> Bytes {};
    std::size_t Length = 0;
};
template <std::size_t Size, std::size_t... N>
constexpr Joined<Size> Join(const char (&...pieces)[N])
{
    Joined<Size> joined;
    const auto append = [&joined](const char *piece, std::size_t n) {
        for (std::size_t i = 0; i + 1 < n; ++i)
            joined.Bytes[joined.Length++] = piece[i];
    };
    (append(pieces, N), ...);
    return joined;
}

// Nearly every answer but its text, as two blocks of whole words: the
// opening, which the text is written over from its end on, and everything
// after the text of a linear answer with no warning. Fewer and wider stores
// than piece after piece.
constexpr auto Opening = Join<16>(TextMember, "\"");
constexpr auto CommonTail = Join<64>("\"", SwapTrue, WarningFalse, Null, Close);

class Batch
{
public:
    Batch(int outFd, int errFd)
        : Out(outFd, OutputBlock)
        , Err(errFd, std::size_t { 1 } << 16)
        , PlainTexts(IsPlainJson(static_cast<unsigned char>(convert::DecimalMark)))
    { }

    void Line(std::string_view line);
    bool AnyMalformed() const { return Malformed; }
    FdWriter Out;
    FdWriter Err;

private:
    // The rare ways are kept out of the line's own code, whose frame and
    // saved registers every line pays for.
    [[gnu::noinline]] std::optional<LineFields> CarefulFields(std::string_view line);
    bool TakeIndex(std::string_view field, const char *what, int &value);
    void OutsideMeasure(int unit, const char *what, int measure);
    void AppendToReason(int value);
    void Invalid();
    bool ConvertInPlace(const LineFields &fields, std::string_view text);
    [[gnu::noinline]] void Write(const convert::ConvertOutcome &outcome);

    std::uint64_t LineNumber = 0;
    bool Malformed = false;
    // A number text is digits, '-', 'E' and the decimal mark, or one of
    // "Error!", "INF" and "NAN": with a mark that JSON takes as it is, the
    // text is copied without a look at each byte.
    const bool PlainTexts;
    std::string Reason; // reused: no allocation per malformed line
    // A text to be escaped before it is written.
    char Escaped[convert::detail::LineTextRoom];
};

void Batch::Line(std::string_view line)
{
    ++LineNumber;
    // Filled here or copied from the careful reading, never handed on by its
    // address: the common line's fields stay in registers.
    LineFields fields;
    if (!QuickFields(line, fields)) {
        const std::optional<LineFields> careful = CarefulFields(line);
        if (!careful)
            return;
        fields = *careful;
    }
    const int measure = fields.Measure;
    const bool known = catalogue::IsMeasure(measure);
    if (known) {
        if (!catalogue::IsUnit(measure, fields.InUnit))
            return OutsideMeasure(fields.InUnit, "input unit index", measure);
        if (!catalogue::IsUnit(measure, fields.OutUnit))
            return OutsideMeasure(fields.OutUnit, "output unit index", measure);
    }
    const std::string_view text = line.substr(fields.TextStart);
    // A measure of the catalogue with its own units (checked above): the
    // answer straight into the output, in the floating-point scope that
    // RunBatch holds for the whole batch. No line reads the fault flags
    // that the lines before it raised.
    // The rest (no measure, an error that escapes) takes the whole routine.
    if (known && ConvertInPlace(fields, text))
        return;
    Write(convert::ConvertValue(measure, fields.InUnit, fields.OutUnit, text));
}

std::optional<LineFields> Batch::CarefulFields(std::string_view line)
{
    std::size_t tabs[3];
    std::size_t from = 0;
    for (std::size_t &tab : tabs) {
        const void *found = std::memchr(line.data() + from, '\t', line.size() - from);
        if (found == nullptr) {
            Reason.assign("fewer than three TABs");
            Invalid();
            return std::nullopt;
        }
        tab = static_cast<std::size_t>(static_cast<const char *>(found) - line.data());
        from = tab + 1;
    }
    LineFields fields;
    fields.TextStart = tabs[2] + 1;
    if (TakeIndex(line.substr(0, tabs[0]), "measure index", fields.Measure)
        && TakeIndex(
            line.substr(tabs[0] + 1, tabs[1] - tabs[0] - 1), "input unit index", fields.InUnit)
        && TakeIndex(
            line.substr(tabs[1] + 1, tabs[2] - tabs[1] - 1), "output unit index", fields.OutUnit))
        return fields;
    return std::nullopt;
}

bool Batch::TakeIndex(std::string_view field, const char *what, int &value)
{
    const IndexParse parse = ParseIndex(field, value);
    if (parse == IndexParse::Ok)
        return true;
    Reason.assign(what);
    Reason.append(parse == IndexParse::NotInteger ? " is not a decimal integer"
                                                  : " is outside the 32-bit range");
    Invalid();
    return false;
}

void Batch::OutsideMeasure(int unit, const char *what, int measure)
{
    const int last = catalogue::UnitCount(measure) - 1;
    Reason.assign(what);
    Reason.push_back(' ');
    AppendToReason(unit);
    Reason.append(" is outside 0..");
    AppendToReason(last);
    Reason.append(" of measure ");
    AppendToReason(measure);
    Invalid();
}

void Batch::AppendToReason(int value)
{
    char digits[12];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    Reason.append(digits, result.ptr);
}

void Batch::Invalid()
{
    Malformed = true;
    Out.Append("{\"invalid\": ");
    AppendJsonString(Out, Reason);
    Out.Append("}\n");
    Err.Append("zintaro-convert: line ");
    Err.AppendNumber(static_cast<long long>(LineNumber));
    Err.Append(": ");
    Err.Append(Reason);
    Err.Append('\n');
}

// The answer of a line whose text needs no escaping is written where it
// stays, inside the output's JSON string; false, with nothing written, for an
// error that escapes the routine.
bool Batch::ConvertInPlace(const LineFields &fields, std::string_view text)
{
    char *to = Out.Reserve(
        Opening.Bytes.size() + 6 * convert::detail::LineTextRoom + CommonTail.Bytes.size() + 96);
    std::memcpy(to, Opening.Bytes.data(), Opening.Bytes.size());
    char *const at = PlainTexts ? to + Opening.Length : Escaped;
    const convert::detail::LineResult result
        = convert::detail::ConvertLine(fields.Measure, fields.InUnit, fields.OutUnit, text, at);
    if (result.Escaped)
        return false;
    if (PlainTexts) {
        to += Opening.Length + result.Length;
        if (result.SwapEnabled && !result.RangeWarning) {
            std::memcpy(to, CommonTail.Bytes.data(), CommonTail.Bytes.size());
            Out.Commit(to + CommonTail.Length);
            return true;
        }
        *to++ = '"';
    } else {
        // The string with its own quotes, after the opening's member name.
        to = PutJsonString(to + (sizeof TextMember - 1), std::string_view(Escaped, result.Length));
    }
    Out.Commit(PutTail(to, result.SwapEnabled, result.RangeWarning, std::nullopt));
    return true;
}

void Batch::Write(const convert::ConvertOutcome &outcome)
{
    const std::string_view text = outcome.Text ? std::string_view(*outcome.Text) : "";
    const std::string message = outcome.Escaped ? convert::EscapedMessage(outcome) : std::string();
    char *to = Out.Reserve(96 + 6 * (text.size() + message.size()));
    to = Put(to, TextMember);
    to = outcome.Text ? PutJsonString(to, text) : Put(to, Null);
    const std::optional<std::string_view> error
        = outcome.Escaped ? std::optional<std::string_view>(message) : std::nullopt;
    Out.Commit(PutTail(to, outcome.SwapEnabled, outcome.RangeWarning, error));
}

} // namespace

int RunBatch(int inFd, int outFd, int errFd)
{
    Batch batch(outFd, errFd);
    // The standard floating-point setting for every line; the caller's comes
    // back on return.
    rtl::fpu::Scope scope;
    // Not cleared: every byte is read into before it is looked at, and
    // clearing would touch every page once more before the first line.
    std::size_t size = ReadBlock;
    std::unique_ptr<char[]> buffer(new char[size]);
    std::size_t begin = 0; // first byte of the line not yet answered
    std::size_t scanned = 0; // bytes before this hold no LF of that line
    std::size_t filled = 0;
    int readError = 0;
    for (;;) {
        const char *data = buffer.get();
        while (const void *found = std::memchr(data + scanned, '\n', filled - scanned)) {
            const auto end = static_cast<std::size_t>(static_cast<const char *>(found) - data);
            batch.Line(std::string_view(data + begin, end - begin));
            begin = scanned = end + 1;
        }
        scanned = filled;
        // Output that has failed stays failed: the rest of the input, however
        // long, would be converted for nothing.
        if (batch.Out.Failed())
            break;
        if (begin > 0) {
            std::memmove(buffer.get(), buffer.get() + begin, filled - begin);
            filled -= begin;
            scanned -= begin;
            begin = 0;
        }
        if (size - filled < ReadBlock / 2) {
            std::unique_ptr<char[]> larger(new char[2 * size]);
            std::memcpy(larger.get(), buffer.get(), filled);
            buffer = std::move(larger);
            size *= 2;
        }
        const long long got = ReadSome(inFd, buffer.get() + filled, size - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            if (got < 0)
                readError = errno;
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    if (readError == 0 && !batch.Out.Failed() && filled > begin)
        batch.Line(std::string_view(buffer.get() + begin, filled - begin));

    int status = batch.AnyMalformed() ? ExitUsage : ExitSuccess;
    if (readError != 0) {
        batch.Err.Append("zintaro-convert: cannot read standard input: ");
        batch.Err.Append(std::strerror(readError));
        batch.Err.Append('\n');
        status = ExitSystem;
    }
    if (!batch.Out.Flush()) {
        batch.Err.Append("zintaro-convert: cannot write standard output: ");
        batch.Err.Append(std::strerror(batch.Out.Error()));
        batch.Err.Append('\n');
        status = ExitSystem;
    }
    batch.Err.Flush();
    return status;
}

} // namespace cli
