// JSON text written in place, into room the caller has reserved: the pieces
// of the batch's answers.
//
//   char *to = out.Reserve(2 + 6 * text.size());
//   to = Put(to, "{\"text\": ");
//   to = PutJsonString(to, "1,5");      -> "1,5"
//   to = PutJsonString(to, "\x01");     -> "\u0001"
#pragma once

#include "cli/fd_writer.h"

#include <cstddef>
#include <cstring>
#include <string_view>

namespace cli {

template <std::size_t N> char *Put(char *to, const char (&text)[N])
{
    std::memcpy(to, text, N - 1);
    return to + N - 1;
}

// One byte that JSON does not take as it is: \" \\ \n \r \t, or \u00XX.
char *PutJsonEscape(char *to, unsigned char byte);

// Whether a byte goes into a JSON string unchanged.
constexpr bool IsPlainJson(unsigned char byte)
{
    return byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\';
}

// A JSON string, at most 2 + 6 * text.size() bytes: quotes, backslash and
// control bytes escaped. A byte above 0x7F can only come from a legacy 8-bit
// locale's decimal mark; it is written as \u00XX so that the output stays
// valid UTF-8.
inline char *PutJsonString(char *to, std::string_view text)
{
    *to++ = '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsPlainJson(byte)) [[likely]]
            *to++ = c;
        else
            to = PutJsonEscape(to, byte);
    }
    *to++ = '"';
    return to;
}

inline void AppendJsonString(FdWriter &out, std::string_view text)
{
    out.Commit(PutJsonString(out.Reserve(2 + 6 * text.size()), text));
}

} // namespace cli
