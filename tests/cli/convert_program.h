// The built zintaro-convert, run as a user runs it.
#pragma once

#include "tests/support/run_program.h"

namespace clitest {

inline ProgramResult RunConvert(const std::vector<std::string> &args, std::string_view input = {},
    const ProgramOptions &options = {})
{
    // A cross build runs the converter under the same emulator as this test.
    std::vector<std::string> command = Split(ZINTARO_CONVERT_EMULATOR, '|');
    command.emplace_back(ZINTARO_CONVERT);
    command.insert(command.end(), args.begin(), args.end());
    return RunProgram(std::move(command), input, options);
}

} // namespace clitest
