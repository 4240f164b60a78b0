// Watches an X display from outside a program: starts the program, polls the pixels of the windows it
// maps, and prints how long after the start the first one showed anything but black (the empty root
// of `Xvfb -br`, which shows through a window that has drawn nothing yet). Then ends the program as
// closing its window would (SIGTERM) and waits for it.
//   first_pixel [--timeout SECONDS] PROGRAM [ARGS...]
// Prints "first pixel N.N ms" on stdout; exits 1 when nothing showed within the timeout (default 20 s).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

double NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Whether a mapped window of a usable size shows a pixel that is not black on its middle row or column.
bool ShowsSomething(Display* display, Window window) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, window, &a) || a.map_state != IsViewable || a.width < 64 ||
        a.height < 64)
        return false;
    for (int line = 0; line < 2; ++line) {
        const bool row = line == 0;
        XImage* image = XGetImage(display, window, row ? 0 : a.width / 2, row ? a.height / 2 : 0,
                                  row ? a.width : 1, row ? 1 : a.height, AllPlanes, ZPixmap);
        if (!image) continue;
        bool drawn = false;
        for (int i = 0; i < (row ? a.width : a.height) && !drawn; ++i)
            drawn = XGetPixel(image, row ? i : 0, row ? 0 : i) != 0;
        XDestroyImage(image);
        if (drawn) return true;
    }
    return false;
}

// A window that vanishes between the listing and the look is no error.
int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int first = 1;
    double timeoutMs = 20000;
    if (argc > 2 && std::strcmp(argv[1], "--timeout") == 0) {
        timeoutMs = std::atof(argv[2]) * 1000;
        first = 3;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: %s [--timeout SECONDS] PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "first_pixel: cannot open the display %s\n", std::getenv("DISPLAY"));
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    const Window root = DefaultRootWindow(display);
    const double started = NowMs();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[first], argv + first);
        std::perror(argv[first]);
        _exit(127);
    }
    double seen = -1;
    while (seen < 0 && NowMs() - started < timeoutMs) {
        Window rootReturn, parent, *children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display, root, &rootReturn, &parent, &children, &count)) {
            for (unsigned i = 0; i < count && seen < 0; ++i) {
                if (ShowsSomething(display, children[i])) seen = NowMs() - started;
            }
            if (children) XFree(children);
        }
        if (seen < 0) usleep(500);
        if (waitpid(child, nullptr, WNOHANG) == child) break;  // ended before it drew
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    if (seen < 0) {
        std::fprintf(stderr, "first_pixel: nothing showed\n");
        return 1;
    }
    std::printf("first pixel %.1f ms\n", seen);
    return 0;
}
