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

// The shortest decimal that reads back as the same Double, in std::to_chars'
// shortest form: fixed or scientific, whichever is shorter, fixed on a tie.
// Made from printf's digits because some C++ libraries (WebAssembly's among
// them) lack std::to_chars for floating point. The process locale is never
// changed, so printf's mark is '.'.
inline std::string ShortestText(double value)
{
    char text[40];
    int precision = 0; // digits after the first
    while (true) {
        std::snprintf(text, sizeof text, "%.*e", precision, value);
        if (std::strtod(text, nullptr) == value || precision == 16)
            break;
        ++precision;
    }
    // text: "d.ddde+XX" or "de+XX"
    const std::string scientific = text;
    const auto e = scientific.find('e');
    std::string digits = scientific.substr(0, 1) + (e > 1 ? scientific.substr(2, e - 2) : "");
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    const int count = static_cast<int>(digits.size());
    std::string fixed;
    if (exponent >= count - 1)
        fixed = digits + std::string(static_cast<std::size_t>(exponent - count + 1), '0');
    else if (exponent < 0)
        fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    else
        fixed = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "."
            + digits.substr(static_cast<std::size_t>(exponent + 1));
    // to_chars writes the exponent with at least two digits, as printf does.
    return fixed.size() <= scientific.size() ? fixed : scientific;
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
