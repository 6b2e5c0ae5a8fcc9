// Runs a built program as a separate process: standard input from
// a file holding exactly the given bytes (NUL included), or a pipe fed in
// pieces, standard output and standard error captured whole. No shell takes
// part. One implementation for POSIX systems (run_program.cpp), one for
// Windows (run_program_win32.cpp).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace clitest {

struct ProgramResult
{
    int Status = -1; // exit status; 128 + signal number when killed (POSIX)
    std::string Out;
    std::string Err;
};

struct ProgramOptions
{
    // The child's locale variables; every other LC_* and LANG is removed.
    std::vector<std::string> Locale { "LC_ALL=C" };
    // Where standard output goes instead of a captured file ("/dev/full").
    std::string OutPath;
    // Not empty: standard input is a pipe, written in pieces of these sizes
    // over and over, so that the program's reads end anywhere. Writing stops
    // early when the program has closed its end.
    std::vector<std::size_t> InputPieces;
};

// command[0] is the program's path, the rest its arguments.
ProgramResult RunProgram(std::vector<std::string> command, std::string_view input = {},
    const ProgramOptions &options = {});

// Whether a path such as "/dev/full" can be given as OutPath.
bool CanOpenForWriting(const std::string &path);

// "a|b|c" -> {"a", "b", "c"}; "" -> {}.
std::vector<std::string> Split(std::string_view text, char separator);

// Lines of a captured output, each without its LF.
std::vector<std::string> Lines(const std::string &text);

} // namespace clitest
