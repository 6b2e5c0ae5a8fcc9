// zintaro-convert --batch: one conversion per input line, one JSON object per
// output line, in order. Input lines (tabs written as \t) and their answers:
//
//   3\t0\t33\t1
//   {"text": "0.77755905511811", "swap": true, "warning": false, "error": null}
//   6\t0\t1\t1e308
//   {"text": null, "swap": true, "warning": false, "error": "Floating point overflow"}
//   -1\t0\t0\tx
//   {"text": null, "swap": null, "warning": false, "error": null}
//   3\t34\t0\t1
//   {"invalid": "input unit index 34 is outside 0..33 of measure 3"}
//
// Lines end at LF only: a CR before it is part of TEXT (and makes it no
// number). A last line without LF counts; an empty input has no lines.
// M, A and B are written as an optional '-' and one or more ASCII digits
// whose value fits a 32-bit signed integer; leading zeros are allowed, a '+'
// or a space is not. M outside 0..9 means no measure, and then A and B are
// not checked against any unit list. TEXT is every byte after the third TAB.
#pragma once

namespace cli {

// The catalogue must have been built and convert::DecimalMark set. Reads
// inFd to its end, or stops at the first write to outFd that fails (a
// closed pipe, a full disk) with ExitSystem and the reason on errFd, where
// the diagnostics of malformed lines go too. Returns an ExitCode. outFd is
// written as it is, so on Windows it must be in binary mode.
int RunBatch(int inFd, int outFd, int errFd);

} // namespace cli
