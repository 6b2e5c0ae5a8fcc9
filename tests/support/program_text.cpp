// The runner's text helpers, the same on every system.
#include "tests/support/run_program.h"

namespace clitest {

std::vector<std::string> Split(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    while (!text.empty()) {
        const auto at = text.find(separator);
        parts.emplace_back(text.substr(0, at));
        if (at == std::string_view::npos)
            break;
        text.remove_prefix(at + 1);
    }
    return parts;
}

std::vector<std::string> Lines(const std::string &text)
{
    return Split(text, '\n');
}

} // namespace clitest
