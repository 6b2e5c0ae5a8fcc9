// The catalogue as text, in the form of its golden file catalogue.txt: the
// listing of zintaro-convert --list, and after each unit of a measure with
// factors a TAB and the factor, as the shortest decimal that reads back as
// the same Double.
//
//    0  Cubic
//        0  barrel, bulk<TAB>0.224
//    6  Temperature
//        0  Celsius
#pragma once

#include "catalogue/catalogue.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace cataloguetest {

// "%s%2d  %s": the index right-aligned in two columns.
inline std::string Entry(const char *indent, int index, const std::string &name)
{
    return indent + std::string(index < 10 ? " " : "") + std::to_string(index) + "  " + name;
}

// The shortest "%.*g" text that reads back as the same Double. Not
// std::to_chars: some C++ libraries (WebAssembly's among them) lack it for
// floating point. The process locale is never changed, so the mark is '.'.
inline std::string ShortestText(double value)
{
    char text[32];
    for (int digits = 1;; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtod(text, nullptr) == value || digits == 17)
            return text;
    }
}

// The catalogue must have been built.
inline std::string CatalogueText()
{
    std::string text;
    for (int m = 0; m < catalogue::MeasureCount(); ++m) {
        text += Entry("", m, catalogue::MeasureName(m)) + "\n";
        const auto units = catalogue::Units(m);
        for (int u = 0; u < catalogue::UnitCount(m); ++u) {
            text += Entry("    ", u, units[static_cast<std::size_t>(u)]);
            if (m != catalogue::TemperatureMeasure) {
                text += '\t';
                text += ShortestText(catalogue::Factor(m, u));
            }
            text += '\n';
        }
    }
    return text;
}

} // namespace cataloguetest
