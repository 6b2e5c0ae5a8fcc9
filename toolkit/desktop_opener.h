// Hands an address ("mailto:..." or a web address) to the desktop's default
// handler, exactly as given: on Windows the shell's open request
// (ShellExecuteW, shown without activating), on Linux the freedesktop opener
// as one argument to a program, never through a shell. The result is
// ignored.
#pragma once

#include <functional>
#include <string>

namespace toolkit {

void OpenAddress(const std::string &address);

// Tests replace the opener to record the exact texts; an empty function
// restores the desktop's.
void SetAddressOpener(std::function<void(const std::string &)> opener);

} // namespace toolkit
