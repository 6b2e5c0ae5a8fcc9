/*
 * Gathers output in one buffer and passes it to the descriptor when room runs out or Flush is
 * called. Spill and MakeRoom flush first, which keeps the bytes in order. Destruction writes
 * nothing, so the owner must end with Flush.
 */
#include "cli/fd_writer.h"

#include "cli/fd_io.h"

#include <cerrno>
#include <charconv>

namespace cli {

FdWriter::FdWriter(int fd, std::size_t capacity)
    : Fd(fd)
    , Capacity(capacity)
    , Buffer(new char[capacity])
{ }

void FdWriter::AppendNumber(long long value)
{
    // The longest 64-bit value, -9223372036854775808, takes 20 characters.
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

void FdWriter::MakeRoom(std::size_t size)
{
    // Leaves Used at 0, so the old buffer can be replaced without copying.
    Flush();
    if (size > Capacity) {
        Buffer.reset(new char[size]);
        Capacity = size;
    }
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
    // After a failure the rest is dropped: the caller asks Failed() and stops.
    while (size > 0 && WriteError == 0) {
        const long long written = WriteSome(Fd, data, size);
        if (written < 0) {
            // An interrupted write moved nothing and is retried; another error ends the loop.
            if (errno != EINTR)
                WriteError = WriteErrorNumber();
            continue;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

} // namespace cli
