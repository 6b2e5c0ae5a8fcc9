// Writes on Windows through the system, so that a failure keeps its reason.
#include "cli/fd_io.h"

#include <cstdlib>

// Only the file services: this layer knows no windows. windef.h first: the
// others build on its types.
#include <windef.h>

#include <winbase.h>

namespace cli {

namespace {

// The system's error as errno. A pipe whose reader is gone is
// ERROR_BROKEN_PIPE (109), ERROR_NO_DATA ("the pipe is being closed", 232)
// or, for a pipe of another system's process under an emulator,
// ERROR_PIPE_NOT_CONNECTED (233).
int ErrnoOf(unsigned long error)
{
    switch (error) {
    case 109:
    case 232:
    case 233:
        return EPIPE;
    case 39: // ERROR_HANDLE_DISK_FULL
    case 112: // ERROR_DISK_FULL
        return ENOSPC;
    case 5: // ERROR_ACCESS_DENIED
        return EACCES;
    case 6: // ERROR_INVALID_HANDLE
        return EBADF;
    default:
        return EIO;
    }
}

} // namespace

long long WriteSome(int fd, const char *from, std::size_t size)
{
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    if (handle == INVALID_HANDLE_VALUE) {
        errno = EBADF;
        return -1;
    }
    constexpr std::size_t Largest = std::size_t { 1 } << 30;
    DWORD written = 0;
    if (!WriteFile(
            handle, from, static_cast<DWORD>(size < Largest ? size : Largest), &written, nullptr)) {
        errno = ErrnoOf(GetLastError());
        return -1;
    }
    if (written == 0 && size > 0) {
        // Nothing moved and no error: asking again would never end.
        errno = EIO;
        return -1;
    }
    return static_cast<long long>(written);
}

int WriteErrorNumber()
{
    const int error = errno;
    const auto system = static_cast<unsigned long>(_doserrno);
    if (error == EINVAL && ErrnoOf(system) == EPIPE)
        return EPIPE;
    return error;
}

} // namespace cli
