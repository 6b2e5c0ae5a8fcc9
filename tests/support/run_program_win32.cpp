// The process runner on Windows: CreateProcessW with inherited handles for
// the three standard streams. Paths are UTF-8; one that starts with "/" is a
// path of the build machine, which wine shows as drive Z:.
#include "tests/support/run_program.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <windows.h>

namespace clitest {

namespace {

// The first conversion call measures, the second fills. The length is passed explicitly, so no
// terminating zero is counted, and an empty text returns early because the API rejects a length of
// zero. A failed measurement also yields an empty string.
std::wstring Wide(std::string_view text)
{
    if (text.empty())
        return {};
    const auto length = static_cast<int>(text.size());
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
    if (size > 0)
        MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), size);
    return wide;
}

// "/tmp/x" becomes "Z:\tmp\x", and "C:/a" becomes "C:\a" without a new drive.
std::wstring WindowsPath(const std::string &path)
{
    std::wstring wide = Wide(path);
    if (!wide.empty() && wide[0] == L'/')
        wide.insert(0, L"Z:");
    std::replace(wide.begin(), wide.end(), L'/', L'\\');
    return wide;
}

// The error code belongs to the thread's latest failing call, so call this before any other API
// function can replace it.
std::string LastError(const std::string &what)
{
    return what + ": Windows error " + std::to_string(GetLastError());
}

// One argument as the C run-time's parser reads it back: quoted when it is
// empty or holds a space, a tab or a quote; a quote and the backslashes right
// before a quote or the closing quote are escaped.
void AppendQuoted(std::wstring &line, const std::wstring &arg)
{
    // An empty argument must be written as a pair of quotes, or it would vanish from the line.
    // Backslashes alone need no quoting, as they are special only before a quote: a\b passes
    // unchanged.
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        line += arg;
        return;
    }
    line += L'"';
    // Backslashes are counted and held back, because how many to write depends on the character
    // that follows the run.
    std::size_t backslashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Before a quote the run is doubled and one more escapes the quote itself: one backslash
        // and a quote come out as three backslashes and a quote. Before other characters the run
        // is written as it was.
        if (c == L'"')
            line.append(2 * backslashes + 1, L'\\');
        else
            line.append(backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    line.append(2 * backslashes, L'\\');
    line += L'"';
}

// Sole owner of a Windows handle. Null means none, and the constructor maps INVALID_HANDLE_VALUE
// to it, so one test covers both failure values. Copying is deleted because two owners would close
// the same handle twice.
class Handle
{
public:
    Handle() = default;
    explicit Handle(HANDLE handle)
        : Value(handle == INVALID_HANDLE_VALUE ? nullptr : handle)
    { }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    ~Handle() { Close(); }
    // Resetting to null makes a second call, or the destructor after an early Close, do nothing.
    void Close()
    {
        if (Value != nullptr)
            CloseHandle(Value);
        Value = nullptr;
    }
    HANDLE Value = nullptr;
};

class TempDir
{
public:
    TempDir()
    {
        wchar_t base[MAX_PATH + 1];
        const DWORD length = GetTempPathW(MAX_PATH + 1, base);
        // When the buffer is too small the call returns the size it needs, which is above
        // MAX_PATH.
        if (length == 0 || length > MAX_PATH)
            throw std::runtime_error(LastError("GetTempPathW"));
        // CreateDirectoryW fails on an existing name, so success proves that the directory is new.
        // Only a name collision leads to another attempt with the next number, and attempt 101
        // throws even then.
        for (unsigned attempt = 0;; ++attempt) {
            Path = std::wstring(base) + L"zintaro-cli-" + std::to_wstring(GetCurrentProcessId())
                + L"-" + std::to_wstring(GetTickCount64()) + L"-" + std::to_wstring(attempt);
            if (CreateDirectoryW(Path.c_str(), nullptr))
                break;
            if (GetLastError() != ERROR_ALREADY_EXISTS || attempt > 100)
                throw std::runtime_error(LastError("CreateDirectoryW"));
        }
    }
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    ~TempDir()
    {
        // Windows refuses to delete a file that is open without delete sharing, as those opened
        // here are, so their handles must be closed first.
        for (const wchar_t *name : { L"\\in", L"\\out", L"\\err" })
            DeleteFileW((Path + name).c_str());
        RemoveDirectoryW(Path.c_str());
    }
    std::wstring Path;
};

// Opens a file with a handle that a child process can inherit. It throws on failure, so the caller
// gets a valid handle and has to close it.
HANDLE OpenFile(const std::wstring &path, DWORD access, DWORD disposition)
{
    SECURITY_ATTRIBUTES inherit { sizeof inherit, nullptr, TRUE };
    const HANDLE file = CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE,
        &inherit, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw std::runtime_error(LastError("cannot open a standard stream's file"));
    return file;
}

void WriteWhole(HANDLE file, std::string_view data)
{
    while (!data.empty()) {
        DWORD wrote = 0;
        // WriteFile takes a 32-bit count, so the data goes out in pieces of at most 1 MiB, and the
        // loop advances by what was really written.
        const auto piece = static_cast<DWORD>(std::min<std::size_t>(data.size(), 1u << 20));
        if (!WriteFile(file, data.data(), piece, &wrote, nullptr))
            throw std::runtime_error(LastError("WriteFile"));
        data.remove_prefix(wrote);
    }
}

std::string ReadWhole(const std::wstring &path)
{
    Handle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.Value == nullptr)
        throw std::runtime_error(LastError("cannot read a captured stream"));
    std::string whole;
    std::vector<char> buffer(std::size_t { 1 } << 16);
    DWORD got = 0;
    // At the end of a file ReadFile succeeds with zero bytes, which ends the loop.
    while (ReadFile(file.Value, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)
        && got > 0)
        whole.append(buffer.data(), got);
    return whole;
}

bool IsLocaleVariable(std::wstring_view entry)
{
    // The prefix LANG has no equals sign, so it also covers LANGUAGE.
    return entry.starts_with(L"LC_") || entry.starts_with(L"LANG");
}

// The parent's environment without its locale variables, with the wanted
// ones: a block of zero-terminated entries ending in an empty one.
std::wstring Environment(const std::vector<std::string> &locale)
{
    std::wstring block;
    if (wchar_t *strings = GetEnvironmentStringsW()) {
        // Entries lie end to end, so the step is the entry's length plus its zero; an empty entry
        // ends the block.
        for (const wchar_t *entry = strings; *entry != L'\0'; entry += wcslen(entry) + 1) {
            if (!IsLocaleVariable(entry)) {
                block += entry;
                block += L'\0';
            }
        }
        FreeEnvironmentStringsW(strings);
    }
    for (const auto &variable : locale) {
        block += Wide(variable);
        block += L'\0';
    }
    block += L'\0';
    return block;
}

} // namespace

ProgramResult RunProgram(
    std::vector<std::string> command, std::string_view input, const ProgramOptions &options)
{
    // Declared before the handles and so destroyed after them, when the files can be deleted.
    TempDir dir;
    const std::wstring inPath = dir.Path + L"\\in";
    const std::wstring outPath
        = options.OutPath.empty() ? dir.Path + L"\\out" : WindowsPath(options.OutPath);
    const std::wstring errPath = dir.Path + L"\\err";

    Handle in;
    Handle feed; // the pipe's end that this process writes
    if (options.InputPieces.empty()) {
        {
            // The inner scope closes the writing handle before the file is opened again, so the
            // child inherits only a reading handle placed at the first byte.
            Handle file(OpenFile(inPath, GENERIC_WRITE, CREATE_ALWAYS));
            WriteWhole(file.Value, input);
        }
        in.Value = OpenFile(inPath, GENERIC_READ, OPEN_EXISTING);
    } else {
        SECURITY_ATTRIBUTES inherit { sizeof inherit, nullptr, TRUE };
        if (!CreatePipe(&in.Value, &feed.Value, &inherit, 0))
            throw std::runtime_error(LastError("CreatePipe"));
        // CreatePipe made both ends inheritable. The child must not get the writing end, or its
        // input would never end.
        SetHandleInformation(feed.Value, HANDLE_FLAG_INHERIT, 0);
    }
    // A device such as /dev/full is opened as it is, never truncated.
    Handle out(
        OpenFile(outPath, GENERIC_WRITE, options.OutPath.empty() ? CREATE_ALWAYS : OPEN_ALWAYS));
    Handle err(OpenFile(errPath, GENERIC_WRITE, CREATE_ALWAYS));

    // This path goes to CreateProcessW as the application name too, so PATH is not searched; the
    // quoted copy in the line becomes the child's first argument.
    const std::wstring program = WindowsPath(command[0]);
    std::wstring line;
    AppendQuoted(line, program);
    for (std::size_t i = 1; i < command.size(); ++i) {
        line += L' ';
        AppendQuoted(line, Wide(command[i]));
    }
    // The whole command line of a Windows process, its zero included.
    if (line.size() >= 32768)
        throw std::runtime_error("the command line has " + std::to_string(line.size())
            + " characters; Windows takes at most 32767");
    std::wstring environment = Environment(options.Locale);

    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in.Value;
    startup.hStdOutput = out.Value;
    startup.hStdError = err.Value;
    PROCESS_INFORMATION process {};
    // CreateProcessW may modify the command line, hence the writable buffer. The TRUE lets the
    // child inherit the stream handles, and the Unicode flag is needed because the environment
    // block holds wide characters.
    if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE,
            CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW, environment.data(), nullptr, &startup,
            &process))
        throw std::runtime_error(LastError("cannot start " + command[0]));
    Handle child(process.hProcess);
    CloseHandle(process.hThread);
    // The child has its own copies now. If this process kept the pipe's reading end, writing to a
    // program that has gone could block on a full pipe instead of failing.
    in.Close();
    out.Close();
    err.Close();

    if (feed.Value != nullptr) {
        std::size_t sent = 0;
        for (std::size_t n = 0; sent < input.size(); ++n) {
            // The sizes are used in turn and start over after the last; the final piece is cut to
            // the bytes that remain.
            const std::size_t piece = std::min(
                options.InputPieces[n % options.InputPieces.size()], input.size() - sent);
            DWORD wrote = 0;
            if (!WriteFile(
                    feed.Value, input.data() + sent, static_cast<DWORD>(piece), &wrote, nullptr))
                break; // the program has gone; its status tells why
            sent += wrote;
        }
        // This is what tells the child its input has ended. It must come before the wait, or a
        // program that reads to the end and this process would wait for each other.
        feed.Close();
    }

    WaitForSingleObject(child.Value, INFINITE);
    DWORD status = 0;
    if (!GetExitCodeProcess(child.Value, &status))
        throw std::runtime_error(LastError("GetExitCodeProcess"));
    ProgramResult result;
    // The unsigned code is reinterpreted as int, so a crash with 0xC0000005 shows as -1073741819;
    // there is no 128 + signal form here.
    result.Status = static_cast<int>(status);
    if (options.OutPath.empty())
        result.Out = ReadWhole(outPath);
    result.Err = ReadWhole(errPath);
    return result;
}

bool CanOpenForWriting(const std::string &path)
{
    // OPEN_EXISTING neither creates nor truncates, so the probe leaves the path's contents alone,
    // and a missing path gives false.
    Handle file(
        CreateFileW(WindowsPath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.Value != nullptr;
}

} // namespace clitest
