// The cases the window tests check on every toolkit: what choosing
// each measure shows with the input "1", and where each control of the two
// windows sits (96-dpi pixels; labels from their left and top, the size
// their design text has).
#pragma once

#include <ostream>
#include <string_view>

namespace testing_support {

struct MeasureCase
{
    int Measure;
    std::string_view Name, InUnit, OutUnit, Result;
};
inline void PrintTo(const MeasureCase &row, std::ostream *os)
{
    *os << row.Name << " -> " << row.InUnit << ", " << row.OutUnit << ", " << row.Result;
}

inline constexpr MeasureCase MeasureCases[] = {
    { 0, "Cubic", "barrel, bulk", "rod", "0.00791519434628975" },
    { 1, "Dry", "barrel [bbl] {British Imperial}", "strike {UK}", "2.49828131445071" },
    { 2, "Information", "bit", "DWORD", "0.03125" },
    { 3, "Linear", "archine [аршин] {RUS}", "yard [yd]", "0.77755905511811" },
    { 4, "Liquid", "barrel [bbl] *", "wineglass", "3360.91549295775" },
    { 5, "Square", "acre [a.]", "township {US}", "4.34362934362934E-5" },
    { 6, "Temperature", "Celsius", "Kelvin", "274.75" },
    { 7, "Weight [Avoirdupois]", "cental", "wey *", "0.297637795275591" },
    { 8, "Weight [Troy]", "blank", "pound [lb]", "0.0000000008" },
    { 9, "Weight [Apothecaries']", "drachm, dram [dr]", "scruple", "2.99230769230769" },
};

struct Place
{
    std::string_view Name;
    int Left, Top, Width, Height;
};

// The main window's controls other than its labels: exactly these bounds.
inline constexpr Place MainWindowControls[] = {
    { "meas", 119, 66, 171, 21 },
    { "m_in", 82, 112, 209, 21 },
    { "m_out", 82, 157, 209, 21 },
    { "v_in", 4, 113, 71, 21 },
    { "v_out", 4, 157, 71, 21 },
    { "calc", 2, 2, 55, 45 },
    { "swpem", 2, 47, 55, 45 },
    { "abt", 57, 2, 55, 45 },
    { "exit_", 57, 47, 55, 45 },
};

// The tab order of the main window, from its first control round to it again.
inline constexpr std::string_view MainWindowTabOrder
    = "meas v_in m_in v_out m_out calc swpem abt exit_ meas";

} // namespace testing_support
