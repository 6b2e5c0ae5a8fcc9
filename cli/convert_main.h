// The converter's whole run, entered from each system's own entry point
// (main_posix.cpp, main_windows.cpp) once standard input, output and error
// carry bytes unchanged and the arguments are UTF-8 text.
#pragma once

namespace cli {

// argv[argc] is a null pointer; returns the exit status.
int ConvertMain(int argc, char **argv);

} // namespace cli
