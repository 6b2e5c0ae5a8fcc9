// The converter's parts called in-process, where a process cannot easily be
// put: a decimal mark from the locale that JSON must escape, and output
// whose reader has gone away.
#include "catalogue/catalogue.h"
#include "cli/batch.h"
#include "cli/commands.h"
#include "cli/json.h"
#include "cli/options.h"
#include "convert/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#else
#include <unistd.h>
#endif

namespace {

using namespace std::string_literals;

int FdOf(std::FILE *file)
{
#ifdef _WIN32
    return _fileno(file);
#else
    return fileno(file);
#endif
}

// [0] the read end, [1] the write end.
bool MakePipe(int (&fds)[2])
{
#ifdef _WIN32
    return _pipe(fds, 1 << 16, _O_BINARY) == 0;
#else
    return pipe(fds) == 0;
#endif
}

void CloseFd(int fd)
{
#ifdef _WIN32
    _close(fd);
#else
    close(fd);
#endif
}

long long ReadFd(int fd, char *to, std::size_t size)
{
#ifdef _WIN32
    return _read(fd, to, static_cast<unsigned>(size));
#else
    return read(fd, to, size);
#endif
}

long long Position(int fd)
{
#ifdef _WIN32
    return _lseeki64(fd, 0, SEEK_CUR);
#else
    return lseek(fd, 0, SEEK_CUR);
#endif
}

// A temporary file, removed when closed. The Windows run-time's tmpfile()
// names its files from a counter of its own in the drive's root, so that
// tests run side by side take the same names and fail.
std::FILE *TemporaryFile()
{
#ifdef _WIN32
    static int count = 0;
    const std::string name
        = "zintaro-test-" + std::to_string(_getpid()) + "-" + std::to_string(++count) + ".tmp";
    const int fd = _open(name.c_str(), _O_CREAT | _O_EXCL | _O_RDWR | _O_BINARY | _O_TEMPORARY,
        _S_IREAD | _S_IWRITE);
    return fd < 0 ? nullptr : _fdopen(fd, "w+b");
#else
    return std::tmpfile();
#endif
}

// A temporary file holding bytes, read from its start.
std::FILE *FileWith(std::string_view bytes)
{
    std::FILE *file = TemporaryFile();
    if (file != nullptr) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fflush(file);
        std::rewind(file);
    }
    return file;
}

std::string Contents(std::FILE *file)
{
    std::fflush(file);
    std::rewind(file);
    std::string text;
    char piece[4096];
    for (std::size_t got; (got = std::fread(piece, 1, sizeof piece, file)) > 0;)
        text.append(piece, got);
    return text;
}

// A write to a pipe without a reader fails with EPIPE instead of ending the
// process, as under a supervisor that starts programs so (and as Windows
// always does).
void IgnoreBrokenPipes()
{
#ifndef _WIN32
    std::signal(SIGPIPE, SIG_IGN);
#endif
}

std::string Answer(std::string_view text)
{
    return R"({"text": ")" + std::string(text)
        + R"(", "swap": true, "warning": false, "error": null})" + "\n";
}

class InProcess : public testing::Test
{
protected:
    static void SetUpTestSuite() { catalogue::BuildCatalogue(); }
    void SetUp() override { convert::DecimalMark = '.'; }
};

// ---------------------------------------------------------------------------
// A mark the locale may give (the option takes none of these) that JSON does
// not take as it is: the answer stays valid JSON, and valid UTF-8.

struct EscapeRow
{
    const char *name;
    char mark;
    std::string_view escaped;
};
void PrintTo(const EscapeRow &row, std::ostream *os)
{
    *os << row.name;
}

const EscapeRow EscapeRows[] = {
    { "tab", '\t', R"(\t)" },
    { "control_low", '\x01', R"(\u0001)" },
    { "control_high", '\x1f', R"(\u001f)" },
    { "byte_of_a_legacy_locale", '\xb7', R"(\u00b7)" },
    { "quote", '"', R"(\")" },
    { "backslash", '\\', R"(\\)" },
};

class BatchEscapedMark : public InProcess, public testing::WithParamInterface<EscapeRow>
{ };

TEST_P(BatchEscapedMark, InTheAnswerText)
{
    const EscapeRow &row = GetParam();
    convert::DecimalMark = row.mark;
    const std::string input = "3\t21\t21\t1"s + row.mark + "5\n";
    std::FILE *in = FileWith(input), *out = TemporaryFile(), *err = TemporaryFile();
    ASSERT_TRUE(in && out && err) << "no temporary files";
    EXPECT_EQ(cli::RunBatch(FdOf(in), FdOf(out), FdOf(err)), 0);
    // Appended piece by piece: GCC 12 sees an overlapping copy in
    // "1" + std::string(...) under optimisation and fails the Release build.
    std::string text = "1";
    text += row.escaped;
    text += '5';
    EXPECT_EQ(Contents(out), Answer(text));
    EXPECT_EQ(Contents(err), "");
    for (std::FILE *file : { in, out, err })
        std::fclose(file);
}
INSTANTIATE_TEST_SUITE_P(Marks, BatchEscapedMark, testing::ValuesIn(EscapeRows),
    [](const auto &p) { return std::string(p.param.name); });

// The locale's own mark is taken whatever it is; the option's only when no
// number could hold it.
TEST(DecimalMark, LocaleMarkAlwaysTaken)
{
    for (const char mark : { '5', 'E', '-', ' ', '\t' }) {
        EXPECT_EQ(cli::DecimalMarkProblem(mark, mark), "") << int { mark };
        EXPECT_NE(cli::DecimalMarkProblem(mark, '.'), "") << int { mark };
    }
}

// ---------------------------------------------------------------------------
// Output whose reader is gone: the batch stops there, with status 4 and the
// system's reason, and what it had already written (the answers read, the
// diagnostics) is all there.

TEST_F(InProcess, BatchStopsAtAClosedPipe)
{
    IgnoreBrokenPipes();
    // Far more input than is read before the first full output buffer fails.
    const std::string good = "3\t21\t21\t5\n";
    std::string input = "not a line\n";
    while (input.size() < (std::size_t { 32 } << 20))
        input += good;
    std::FILE *in = FileWith(input), *err = TemporaryFile();
    ASSERT_TRUE(in && err) << "no temporary files";
    int fds[2];
    ASSERT_TRUE(MakePipe(fds));

    // The reader takes the first two mebibytes and goes away.
    const std::size_t wanted = std::size_t { 2 } << 20;
    std::string received;
    std::thread reader([&] {
        std::vector<char> piece(1 << 16);
        while (received.size() < wanted) {
            const long long got
                = ReadFd(fds[0], piece.data(), std::min(piece.size(), wanted - received.size()));
            if (got <= 0)
                break;
            received.append(piece.data(), static_cast<std::size_t>(got));
        }
        CloseFd(fds[0]);
    });
    const int status = cli::RunBatch(FdOf(in), fds[1], FdOf(err));
    CloseFd(fds[1]);
    reader.join();

    EXPECT_EQ(status, 4);
    EXPECT_EQ(Contents(err),
        "zintaro-convert: line 1: fewer than three TABs\n"
        "zintaro-convert: cannot write standard output: "
            + std::string(std::strerror(EPIPE)) + "\n");
    EXPECT_EQ(std::string(std::strerror(EPIPE)), "Broken pipe");
    // In order and whole, as far as the reader read.
    std::string expected = R"({"invalid": "fewer than three TABs"})"
                           "\n";
    while (expected.size() < received.size())
        expected += Answer("5");
    ASSERT_EQ(received.size(), wanted);
    EXPECT_TRUE(received == expected.substr(0, wanted));
    // Stopped: most of the input is still unread.
    EXPECT_LT(Position(FdOf(in)), static_cast<long long>(input.size() / 4));
    std::fclose(in);
    std::fclose(err);
}

TEST_F(InProcess, SingleConversionNamesTheReasonOfAFailedWrite)
{
    IgnoreBrokenPipes();
    int fds[2];
    ASSERT_TRUE(MakePipe(fds));
    CloseFd(fds[0]);
#ifdef _WIN32
    std::FILE *out = _fdopen(fds[1], "wb");
#else
    std::FILE *out = fdopen(fds[1], "w");
#endif
    std::FILE *err = TemporaryFile();
    ASSERT_TRUE(out && err);
    const std::vector<std::string_view> operands = { "3", "21", "11", "1" };
    EXPECT_EQ(cli::ConvertOne(operands, out, err), 4);
    EXPECT_EQ(Contents(err), "zintaro-convert: cannot write standard output: Broken pipe\n");
    std::fclose(out);
    std::fclose(err);
}

} // namespace
