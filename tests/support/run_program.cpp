/*
 * Each run gets its own temporary directory, where the input is stored and the program's output
 * and error text land in files, so the program can print any amount while this process is still
 * feeding it. RunProgram prepares the argument and environment arrays, describes the three streams
 * as spawn actions, starts the program, feeds the pipe if one was asked for, and waits. Only then
 * does it read the captured files back. The directory must outlive that reading, and its
 * destructor removes it afterwards, also when an exception leaves the function.
 */
#include "tests/support/run_program.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace clitest {

namespace {

// A file that cannot be opened reads as an empty string, not as an error.
std::string ReadWhole(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
}

class TempDir
{
public:
    TempDir()
    {
        const char *base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/zintaro-cli-XXXXXX";
        // mkdtemp replaces the six X characters in place, so it needs the writable buffer, and
        // pattern holds the real name afterwards.
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp: " + std::string(std::strerror(errno)));
        Path = pattern;
    }
    ~TempDir()
    {
        // rmdir removes only an empty directory, so this list has to name each file that
        // RunProgram creates there. A name that was not created, such as /out when OutPath is set,
        // just makes unlink fail.
        for (const char *name : { "/in", "/out", "/err" })
            ::unlink((Path + name).c_str());
        ::rmdir(Path.c_str());
    }
    std::string Path;
};

} // namespace

ProgramResult RunProgram(
    std::vector<std::string> argvText, std::string_view input, const ProgramOptions &options)
{
    TempDir dir;
    const std::string inPath = dir.Path + "/in";
    const std::string outPath = options.OutPath.empty() ? dir.Path + "/out" : options.OutPath;
    const std::string errPath = dir.Path + "/err";
    {
        // The inner scope closes the stream, so the bytes are flushed before the child opens the
        // file.
        std::ofstream in(inPath, std::ios::binary);
        in.write(input.data(), static_cast<std::streamsize>(input.size()));
        if (!in)
            throw std::runtime_error("cannot write " + inPath);
    }

    std::vector<char *> argv;
    for (auto &arg : argvText)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    std::vector<std::string> envText;
    for (char **entry = environ; *entry != nullptr; ++entry) {
        const std::string_view var = *entry;
        if (!var.starts_with("LC_") && !var.starts_with("LANG") && !var.starts_with("LANGUAGE"))
            envText.emplace_back(var);
    }
    envText.insert(envText.end(), options.Locale.begin(), options.Locale.end());
    // The pointers refer into envText, which must be complete by now: a later insertion could move
    // the strings.
    std::vector<char *> envp;
    for (auto &var : envText)
        envp.push_back(var.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int pipeFds[2] = { -1, -1 };
    const bool piped = !options.InputPieces.empty();
    if (piped) {
        std::signal(SIGPIPE, SIG_IGN); // a program that stops reading must not kill the test
        if (::pipe(pipeFds) != 0)
            throw std::runtime_error("pipe: " + std::string(std::strerror(errno)));
        posix_spawn_file_actions_adddup2(&actions, pipeFds[0], 0);
        // If the child kept the writing end, it would hold its own input open and never see the
        // end of it.
        posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    } else {
        posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
    }
    posix_spawn_file_actions_addopen(
        &actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(
        &actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawnError = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's reading end closed, a write fails once the program has gone, instead of
    // blocking on a full pipe.
    if (piped)
        ::close(pipeFds[0]);
    // posix_spawnp returns the error number, so errno is not consulted here.
    if (spawnError != 0) {
        if (piped)
            ::close(pipeFds[1]);
        throw std::runtime_error("cannot start " + argvText[0] + ": " + std::strerror(spawnError));
    }
    if (piped) {
        std::size_t sent = 0;
        for (std::size_t n = 0; sent < input.size(); ++n) {
            // Sizes {1, 3} and 6 bytes of input ask for pieces of 1, 3, 1 and 1, the last cut to
            // what is left. At least one size must be above zero, or sent would never grow.
            const std::size_t piece = std::min(
                options.InputPieces[n % options.InputPieces.size()], input.size() - sent);
            const ssize_t wrote = ::write(pipeFds[1], input.data() + sent, piece);
            if (wrote < 0 && errno == EINTR)
                continue;
            if (wrote < 0)
                break; // the program has gone; its status tells why
            sent += static_cast<std::size_t>(wrote);
        }
        ::close(pipeFds[1]);
    }

    int wait = 0;
    while (::waitpid(pid, &wait, 0) < 0)
        if (errno != EINTR)
            throw std::runtime_error("waitpid: " + std::string(std::strerror(errno)));
    ProgramResult result;
    // Exit status 3 stays 3, while death by signal 9 gives 137.
    result.Status = WIFEXITED(wait) ? WEXITSTATUS(wait) : 128 + WTERMSIG(wait);
    if (options.OutPath.empty())
        result.Out = ReadWhole(outPath);
    result.Err = ReadWhole(errPath);
    return result;
}

// Asks about permission without opening or creating anything; a missing path gives false.
bool CanOpenForWriting(const std::string &path)
{
    return ::access(path.c_str(), W_OK) == 0;
}

} // namespace clitest
