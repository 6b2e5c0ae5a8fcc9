// What zintaro-convert's exit status tells a script.
//
//   0  a number was printed (a temperature below the lowest Celsius value
//      still counts: the result is written after the warning); --batch: every
//      line was well formed
//   1  the value could not be converted: "Error!" was printed
//   2  usage: a bad option, an unknown measure or unit, a bad decimal mark;
//      --batch: at least one malformed line (each got {"invalid": ...})
//   3  the conversion ended in an error of its own ("Floating point
//      overflow."): nothing was printed, as the output box stays unchanged
//   4  input could not be read, output could not be written, or memory ran out
#pragma once

namespace cli {

enum ExitCode : int {
    ExitSuccess = 0,
    ExitNotConverted = 1,
    ExitUsage = 2,
    ExitEscapedError = 3,
    ExitSystem = 4,
};

} // namespace cli
