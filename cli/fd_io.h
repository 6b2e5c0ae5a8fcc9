// One read or write on a file descriptor, in the sizes each system takes:
// the Windows C run-time counts in unsigned int, POSIX in size_t.
#pragma once

#include <cerrno>
#include <cstddef>

#ifdef _WIN32
#include <io.h>
#include <stdlib.h> // _doserrno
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

inline long long WriteSome(int fd, const char *from, std::size_t size)
{
#ifdef _WIN32
    constexpr std::size_t Largest = std::size_t { 1 } << 30;
    return ::_write(fd, from, static_cast<unsigned int>(size < Largest ? size : Largest));
#else
    return ::write(fd, from, size);
#endif
}

// The error number of a write that has just failed, as errno or the C
// run-time's reading of the system's error. The Windows run-time knows no
// closed pipe: a pipe whose reader is gone comes back as EINVAL, with the
// system's ERROR_BROKEN_PIPE (109) or ERROR_NO_DATA ("the pipe is being
// closed", 232) beside it, which is what POSIX calls EPIPE.
inline int WriteErrorNumber()
{
#ifdef _WIN32
    constexpr unsigned long BrokenPipe = 109, NoData = 232;
    const auto system = static_cast<unsigned long>(_doserrno);
    if (errno == EINVAL && (system == BrokenPipe || system == NoData))
        return EPIPE;
#endif
    return errno;
}

} // namespace cli
