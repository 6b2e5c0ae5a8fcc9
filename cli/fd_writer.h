// Buffered output straight to a file descriptor: one write(2) per filled
// buffer, never one per line, and no stream state to keep in step.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace cli {

class FdWriter
{
public:
    explicit FdWriter(int fd, std::size_t capacity = std::size_t { 1 } << 20);
    FdWriter(const FdWriter &) = delete;
    FdWriter &operator=(const FdWriter &) = delete;

    void Append(std::string_view text)
    {
        if (text.size() <= Capacity - Used) {
            std::memcpy(Buffer.get() + Used, text.data(), text.size());
            Used += text.size();
        } else {
            Spill(text);
        }
    }
    void Append(char c)
    {
        if (Used == Capacity)
            Flush();
        Buffer[Used++] = c;
    }
    void AppendNumber(long long value);

    // Writing in place: room for at least size bytes at the returned pointer
    // (the buffer grows for a larger piece); Commit takes the end written.
    char *Reserve(std::size_t size)
    {
        if (Capacity - Used < size)
            MakeRoom(size);
        return Buffer.get() + Used;
    }
    void Commit(const char *end) { Used = static_cast<std::size_t>(end - Buffer.get()); }

    // False once any write has failed; the error number is kept for the report.
    bool Flush();
    bool Failed() const { return WriteError != 0; }
    int Error() const { return WriteError; }

private:
    void Spill(std::string_view text);
    void MakeRoom(std::size_t size);
    void WriteAll(const char *data, std::size_t size);

    int Fd;
    std::size_t Capacity;
    std::size_t Used = 0;
    // Not cleared when made: only bytes written into it are ever sent.
    std::unique_ptr<char[]> Buffer;
    int WriteError = 0;
};

} // namespace cli
