// The answers zintaro-convert gives from its arguments alone: one
// conversion and the listing of the catalogue. Each writes to the streams it
// is given, so that a test runs it in-process, and returns an ExitCode.
//
//   ConvertOne({"Linear", "m", "ft", "1"}, stdout, stderr)  -> "3.28083989501312\n", 0
//   ListCatalogue({"temp"}, stdout, stderr)                 -> " 0  Celsius\n...", 0
#pragma once

#include <cstdio>
#include <string_view>
#include <vector>

namespace cli {

// The catalogue must have been built and convert::DecimalMark set.
// operands: [MEASURE] FROM TO VALUE.
int ConvertOne(const std::vector<std::string_view> &operands, std::FILE *out, std::FILE *err);

// The catalogue must have been built. operands: none, or one MEASURE.
int ListCatalogue(const std::vector<std::string_view> &operands, std::FILE *out, std::FILE *err);

// The status, or ExitSystem with the reason on err when out could not be
// written (a closed pipe, a full disk): that is a failure, not a result.
int Finish(int status, std::FILE *out, std::FILE *err);

} // namespace cli
