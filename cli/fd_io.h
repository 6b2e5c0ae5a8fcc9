// One read or write on a file descriptor, in the sizes each system takes:
// the Windows C run-time counts in unsigned int, POSIX in size_t.
#pragma once

#include <cerrno>
#include <cstddef>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace cli {

// The bytes moved, 0 at the end of the input, or -1 with errno set. A piece
// may be shorter than asked for; the callers loop.
inline long long ReadSome(int fd, char *to, std::size_t size)
{
#ifdef _WIN32
    constexpr std::size_t Largest = std::size_t { 1 } << 30;
    return ::_read(fd, to, static_cast<unsigned int>(size < Largest ? size : Largest));
#else
    return ::read(fd, to, size);
#endif
}

#ifdef _WIN32
// The system's own write (fd_io_windows.cpp), for a descriptor in binary
// mode: the C run-time's would tell neither why a pipe failed nor, under an
// emulator, how much of a short write went out.
long long WriteSome(int fd, const char *from, std::size_t size);

// errno after a failed write through the C run-time (stdio), with a pipe
// whose reader is gone read as EPIPE rather than the run-time's EINVAL.
int WriteErrorNumber();
#else
inline long long WriteSome(int fd, const char *from, std::size_t size)
{
    return ::write(fd, from, size);
}

inline int WriteErrorNumber()
{
    return errno;
}
#endif

} // namespace cli
