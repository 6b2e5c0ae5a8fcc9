// Letter stepping in a closed drop-down list, the same on every backend:
// each letter is a search of its own (two quick "s" do not look for "ss"),
// from the item after the shown one, wrapping, case aside.
//
//   items "acre", "are", "barn"; shown 0, letter 'a' -> 1; shown 1, 'a' -> 0
//   shown 2, 'b' -> -1 (the only match is the item already shown: no new
//   choice, so OnSelect is not raised and the units are not reset)
#pragma once

#include <functional>
#include <string>

namespace toolkit {

// The item to select for `letter`, -1 when the selection stays.
int LetterStep(int count, int shown, char32_t letter, const std::function<std::string(int)> &item);

} // namespace toolkit
