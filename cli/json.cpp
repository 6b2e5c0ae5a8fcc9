/*
 * Writes the escape for a byte that PutJsonString cannot copy, and returns the position after it.
 */
#include "cli/json.h"

namespace cli {

char *PutJsonEscape(char *to, unsigned char byte)
{
    static constexpr char Hex[] = "0123456789abcdef";
    switch (byte) {
    case '"':
        return Put(to, "\\\"");
    case '\\':
        return Put(to, "\\\\");
    case '\n':
        return Put(to, "\\n");
    case '\r':
        return Put(to, "\\r");
    case '\t':
        return Put(to, "\\t");
    default:
        to = Put(to, "\\u00");
        *to++ = Hex[byte >> 4];
        *to++ = Hex[byte & 0xF];
        return to;
    }
}

} // namespace cli
