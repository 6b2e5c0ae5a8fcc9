#include "convert/digit_writers.h"

#include <cstring>
#include <string_view>

namespace convert::detail {

namespace {

// Writes into a caller's buffer of at least TextRoom characters, so that a
// result costs no allocation.
class TextBuffer
{
public:
    explicit TextBuffer(char *text)
        : Text(text)
    { }
    void Put(char c) { Text[Size++] = c; }
    // The pieces are short (at most 18 characters): two fixed-size copies
    // that overlap in the middle cost less than a call to the library's
    // copy, and touch no byte outside the piece.
    void Put(std::string_view s)
    {
        char *const to = Text + Size;
        const char *const from = s.data();
        const std::size_t n = s.size();
        if (n >= 16) {
            std::memcpy(to, from, 16);
            std::memcpy(to + n - 16, from + n - 16, 16);
        } else if (n >= 8) {
            std::memcpy(to, from, 8);
            std::memcpy(to + n - 8, from + n - 8, 8);
        } else if (n >= 4) {
            std::memcpy(to, from, 4);
            std::memcpy(to + n - 4, from + n - 4, 4);
        } else if (n > 0) {
            to[0] = from[0];
            to[n / 2] = from[n / 2];
            to[n - 1] = from[n - 1];
        }
        Size += n;
    }
    std::size_t Length() const { return Size; }

private:
    char *Text;
    std::size_t Size = 0;
};

} // namespace

// d1.d2d3...E(e-1), or INF or NAN: what both formats write where the
// positional texts do not apply.
std::size_t ExponentText(const DecimalExpansion &x, char mark, char *out)
{
    TextBuffer b(out);
    if (x.IsInfinity() || x.IsNan()) {
        b.Put(x.IsInfinity() ? "INF" : "NAN");
        return b.Length();
    }
    if (x.IsNegative)
        b.Put('-');
    const std::string_view digits = x.Digits();
    // The first digit is there for every expansion that gets here; "0" only
    // guards a hand-made one.
    b.Put(digits.empty() ? '0' : digits[0]);
    if (digits.size() > 1) {
        b.Put(mark);
        b.Put(digits.substr(1));
    }
    b.Put('E');
    int written = x.DecimalExponent - 1;
    if (written < 0) {
        b.Put('-');
        written = -written;
    }
    char exponent[8];
    int n = 0;
    do {
        exponent[n++] = static_cast<char>('0' + written % 10);
        written /= 10;
    } while (written != 0);
    while (n > 0)
        b.Put(exponent[--n]);
    return b.Length();
}

} // namespace convert::detail
