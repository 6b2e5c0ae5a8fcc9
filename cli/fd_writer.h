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

    // False once any write has failed; the error number is kept for the report.
    bool Flush();
    bool Failed() const { return WriteError != 0; }
    int Error() const { return WriteError; }

private:
    void Spill(std::string_view text);
    void WriteAll(const char *data, std::size_t size);

    int Fd;
    std::size_t Capacity;
    std::size_t Used = 0;
    std::unique_ptr<char[]> Buffer;
    int WriteError = 0;
};

// A JSON string: quotes, backslash and control bytes escaped. A byte above
// 0x7F can only come from a legacy 8-bit locale's decimal mark; it is written
// as \u00XX so that the output stays valid UTF-8.
void AppendJsonString(FdWriter &out, std::string_view text);

} // namespace cli
