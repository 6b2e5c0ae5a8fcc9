// The batch protocol of zintaro-convert, run in-process on arbitrary bytes.
//
// Every input line gets exactly one output line, in order: the object the
// conversion of that line gives, byte for byte, or {"invalid": ...} for a
// malformed line, with a diagnostic naming its line number; the status is 2
// exactly when some line was malformed. The fp state is as it was.
#include "fuzz/fuzz_support.h"

#include "catalogue/catalogue.h"
#include "cli/batch.h"
#include "convert/conversion.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

using fuzz::Require;

int MemoryFile(const char *name)
{
    const int fd = ::memfd_create(name, 0);
    Require(fd >= 0, "memfd_create failed");
    return fd;
}

std::string ReadAll(int fd)
{
    std::string all;
    ::lseek(fd, 0, SEEK_SET);
    char block[65536];
    for (;;) {
        const ssize_t got = ::read(fd, block, sizeof block);
        Require(got >= 0, "read from memfd failed");
        if (got == 0)
            return all;
        all.append(block, static_cast<std::size_t>(got));
    }
}

std::vector<std::string_view> SplitLines(std::string_view bytes)
{
    std::vector<std::string_view> lines;
    while (!bytes.empty()) {
        const std::size_t lf = bytes.find('\n');
        if (lf == std::string_view::npos) {
            lines.push_back(bytes); // a last line without LF still counts
            break;
        }
        lines.push_back(bytes.substr(0, lf));
        bytes.remove_prefix(lf + 1);
    }
    return lines;
}

// -?[0-9]+ within the 32-bit range.
std::optional<int> Index(std::string_view field)
{
    std::size_t i = !field.empty() && field[0] == '-' ? 1 : 0;
    if (i == field.size())
        return std::nullopt;
    long long magnitude = 0;
    for (; i < field.size(); ++i) {
        if (!fuzz::IsDigit(field[i]))
            return std::nullopt;
        magnitude = magnitude * 10 + (field[i] - '0');
        if (magnitude > (1LL << 31))
            return std::nullopt;
    }
    const long long value = field[0] == '-' ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

// The answer the protocol gives for one line; nullopt for a malformed one.
std::optional<std::string> Answer(std::string_view line)
{
    std::string_view fields[3];
    std::string_view rest = line;
    for (std::string_view &field : fields) {
        const std::size_t tab = rest.find('\t');
        if (tab == std::string_view::npos)
            return std::nullopt;
        field = rest.substr(0, tab);
        rest.remove_prefix(tab + 1);
    }
    const std::optional<int> m = Index(fields[0]), a = Index(fields[1]), b = Index(fields[2]);
    if (!m || !a || !b)
        return std::nullopt;
    if (catalogue::IsMeasure(*m) && (!catalogue::IsUnit(*m, *a) || !catalogue::IsUnit(*m, *b)))
        return std::nullopt;
    const convert::ConvertOutcome o = convert::ConvertValue(*m, *a, *b, rest);
    // The texts are number texts, "Error!" and the one message: nothing to
    // escape for the two separators used here.
    std::string json = "{\"text\": ";
    json += o.Text ? "\"" + *o.Text + "\"" : "null";
    json += ", \"swap\": ";
    json += !o.SwapEnabled ? "null" : *o.SwapEnabled ? "true" : "false";
    json += o.RangeWarning ? ", \"warning\": true" : ", \"warning\": false";
    json += ", \"error\": ";
    json += o.Escaped ? "\"" + convert::EscapedMessage(o) + "\"" : "null";
    json += "}";
    return json;
}

bool IsInvalidObject(std::string_view line)
{
    constexpr std::string_view head = "{\"invalid\": \"", tail = "\"}";
    return line.size() > head.size() + tail.size() && line.starts_with(head)
        && line.ends_with(tail);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    catalogue::BuildCatalogue();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    // The last byte picks the separator, so that the same lines run with both.
    convert::DecimalMark = size > 0 && (data[size - 1] & 0x80) != 0 ? ',' : '.';

    const int in = MemoryFile("in"), out = MemoryFile("out"), err = MemoryFile("err");
    Require(::write(in, data, size) == static_cast<ssize_t>(size), "write to memfd failed");
    ::lseek(in, 0, SEEK_SET);

    // Run from a caller with another fp setting; the answers are then worked
    // out in the standard one, and must be the same.
    fuzz::EnterCaller(fuzz::Caller::Hostile);
    const fuzz::FpState before = fuzz::ReadFpState();
    const int status = cli::RunBatch(in, out, err);
    const bool restored = fuzz::ReadFpState() == before;
    fuzz::LeaveCaller();
    Require(restored, "the batch changed the fp state");

    const std::string output = ReadAll(out), diagnostics = ReadAll(err);
    ::close(in);
    ::close(out);
    ::close(err);

    const std::vector<std::string_view> lines = SplitLines(input);
    Require(output.empty() || output.back() == '\n', "output does not end in LF", output);
    const std::vector<std::string_view> answers = SplitLines(output);
    Require(answers.size() == lines.size(), "not one answer per line", output);

    std::string expectedDiagnostics;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::optional<std::string> answer = Answer(lines[i]);
        if (answer) {
            Require(answers[i] == *answer,
                ("answer of line " + std::to_string(i + 1) + ": expected " + *answer).c_str(),
                answers[i]);
        } else {
            Require(IsInvalidObject(answers[i]), "malformed line without {\"invalid\": ...}",
                answers[i]);
            expectedDiagnostics += "zintaro-convert: line " + std::to_string(i + 1) + ": ";
        }
    }
    // One diagnostic line per malformed line, in order, naming its number.
    const std::vector<std::string_view> diagnosticLines = SplitLines(diagnostics);
    std::string prefixes;
    for (const std::string_view d : diagnosticLines)
        prefixes += std::string(d.substr(0, d.find(": ", d.find("line ")) + 2));
    Require(prefixes == expectedDiagnostics, "diagnostics", diagnostics);
    Require(status == (expectedDiagnostics.empty() ? 0 : 2), "exit status", std::to_string(status));
    return 0;
}
