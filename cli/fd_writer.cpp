#include "cli/fd_writer.h"

#include <cerrno>
#include <charconv>
#include <unistd.h>

namespace cli {

FdWriter::FdWriter(int fd, std::size_t capacity)
    : Fd(fd)
    , Capacity(capacity)
    , Buffer(std::make_unique<char[]>(capacity))
{ }

void FdWriter::AppendNumber(long long value)
{
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    Append(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

bool FdWriter::Flush()
{
    if (Used > 0) {
        WriteAll(Buffer.get(), Used);
        Used = 0;
    }
    return !Failed();
}

void FdWriter::Spill(std::string_view text)
{
    Flush();
    if (text.size() <= Capacity) {
        std::memcpy(Buffer.get(), text.data(), text.size());
        Used = text.size();
    } else {
        WriteAll(text.data(), text.size());
    }
}

void FdWriter::WriteAll(const char *data, std::size_t size)
{
    // After a failure the rest is dropped: the caller reports it once at the end.
    while (size > 0 && WriteError == 0) {
        const ssize_t written = ::write(Fd, data, size);
        if (written < 0) {
            if (errno != EINTR)
                WriteError = errno;
            continue;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

void AppendJsonString(FdWriter &out, std::string_view text)
{
    static constexpr char Hex[] = "0123456789abcdef";
    out.Append('"');
    std::size_t plain = 0; // start of the run not yet written
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\')
            continue;
        out.Append(text.substr(plain, i - plain));
        plain = i + 1;
        switch (byte) {
        case '"':
            out.Append("\\\"");
            break;
        case '\\':
            out.Append("\\\\");
            break;
        case '\n':
            out.Append("\\n");
            break;
        case '\r':
            out.Append("\\r");
            break;
        case '\t':
            out.Append("\\t");
            break;
        default: {
            const char escape[] = { '\\', 'u', '0', '0', Hex[byte >> 4], Hex[byte & 0xF] };
            out.Append(std::string_view(escape, sizeof escape));
        }
        }
    }
    out.Append(text.substr(plain));
    out.Append('"');
}

} // namespace cli
