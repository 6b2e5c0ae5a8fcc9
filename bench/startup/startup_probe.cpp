// Starts a program and measures how long it takes until its first top-level
// window is mapped on the X display, and its peak resident size by then.
//
//   zintaro_startup_probe [--settle MS] -- PROGRAM [ARGS...]
//
// prints "<milliseconds from exec to map> <peak RSS in KiB>". The program
// is stopped MS milliseconds (default 500) after the map, so that its first
// paint counts towards the peak. Exit code 1 on any failure, with a message.
#include <X11/Xlib.h>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

int Fail(const char *what)
{
    std::fprintf(stderr, "zintaro_startup_probe: %s\n", what);
    return 1;
}

// Waits up to `timeout` for the X connection to have an event; false on timeout.
bool WaitForEvent(Display *display, std::chrono::milliseconds timeout)
{
    if (XPending(display) > 0)
        return true;
    pollfd fd {};
    fd.fd = ConnectionNumber(display);
    fd.events = POLLIN;
    return poll(&fd, 1, static_cast<int>(timeout.count())) > 0;
}

bool Exited(pid_t child)
{
    siginfo_t info {};
    info.si_pid = 0;
    return waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0
        && info.si_pid == child;
}

} // namespace

int main(int argc, char **argv)
{
    long settleMs = 500;
    int first = 1;
    for (; first < argc; ++first) {
        if (std::strcmp(argv[first], "--settle") == 0 && first + 1 < argc) {
            char *end = nullptr;
            settleMs = std::strtol(argv[++first], &end, 10);
            if (*end != '\0' || settleMs < 0)
                return Fail("--settle takes milliseconds");
        } else if (std::strcmp(argv[first], "--") == 0) {
            ++first;
            break;
        } else {
            return Fail("usage: zintaro_startup_probe [--settle MS] -- PROGRAM [ARGS...]");
        }
    }
    if (first >= argc)
        return Fail("no program given");

    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return Fail("cannot open the X display (is DISPLAY set?)");
    const Window root = DefaultRootWindow(display);
    // Every window mapped as a child of the root: without a window manager
    // that is exactly the program's top-level windows.
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const auto start = Clock::now();
    const pid_t child = fork();
    if (child < 0)
        return Fail("fork failed");
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(argv[first], argv + first);
        std::perror(argv[first]);
        _exit(127);
    }

    const auto deadline = start + std::chrono::seconds(60);
    bool mapped = false;
    Clock::time_point mappedAt;
    while (!mapped) {
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0 || Exited(child))
            break;
        if (!WaitForEvent(display, std::min(left, std::chrono::milliseconds(50))))
            continue;
        while (!mapped && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            // Tool tips and menus are override-redirect; only a real window counts.
            if (event.type == MapNotify && event.xmap.event == root
                && !event.xmap.override_redirect) {
                mapped = true;
                mappedAt = Clock::now();
            }
        }
    }

    if (mapped) {
        const auto settleUntil = mappedAt + std::chrono::milliseconds(settleMs);
        while (Clock::now() < settleUntil && !Exited(child))
            usleep(5000);
    }
    const bool diedEarly = Exited(child);
    if (!diedEarly)
        kill(child, SIGTERM);
    int status = 0;
    rusage usage {};
    if (wait4(child, &status, 0, &usage) != child)
        return Fail("lost the program");
    XCloseDisplay(display);

    if (!mapped)
        return Fail(diedEarly ? "the program ended without mapping a window"
                              : "no window was mapped within 60 s");
    if (diedEarly)
        return Fail("the program ended while settling");
    const double ms = std::chrono::duration<double, std::milli>(mappedAt - start).count();
    std::printf("%.2f %ld\n", ms, usage.ru_maxrss);
    return 0;
}
