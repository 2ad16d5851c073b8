// Starts a program on the current X display and watches its window from outside, through
// the X server only, so the program needs no hooks of its own:
//   - when the window first shows drawn pixels (X Damage tells when something was drawn;
//     a few pixels are read back until one is not the black of an undrawn window), by the
//     server's clock (whole milliseconds) from just before the program is started,
//   - every later damage, grouped into presents (one animation pass draws once),
//   - its CPU time (user + system, /proc/PID/stat) between marks, and its peak resident
//     memory (VmHWM) at the end.
//
//   damage_watch [--title TITLE] -- PROGRAM [ARGS...]
//
// Lines on stdin: "mark NAME" starts a phase called NAME (and ends the one before);
// "quit" (or end of input) ends the program and prints the report. On stdout, as soon as
// known: "window 0xID", "first_frame_ms MS"; at the end the report, one "key value" a line,
// with the phases as "phase NAME cpu_pct .. passes_per_s .. p50_ms .. p99_ms .. max_ms ..".
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Damages closer together than this belong to one present (one pass may put several
// rectangles on screen).
constexpr double kSamePresentMs = 20;

double nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// utime + stime of the whole process, in clock ticks.
long long cpuTicks(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t close = all.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(all.substr(close + 2));
    std::string f;
    long long utime = 0, stime = 0;
    // After the command name: field 3 (state) is the first; utime is field 14.
    for (int i = 3; i <= 15 && fields >> f; ++i) {
        if (i == 14) utime = std::atoll(f.c_str());
        if (i == 15) stime = std::atoll(f.c_str());
    }
    return utime + stime;
}

long statusKib(pid_t pid, const char* key) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + std::strlen(key));
    return -1;
}

int ignoreXErrors(Display*, XErrorEvent*) { return 0; }

std::string titleOf(Display* dpy, Window w) {
    static const Atom netWmName = XInternAtom(dpy, "_NET_WM_NAME", False);
    static const Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(dpy, w, netWmName, 0, 1024, False, utf8, &type, &format, &count, &after,
                           &data) == Success && data) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
        if (!title.empty()) return title;
    }
    char* name = nullptr;
    if (XFetchName(dpy, w, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

// True once any of a few spread-out pixels is not black, the colour of a mapped window
// nobody has drawn into yet (the server runs with a black root).
bool showsContent(Display* dpy, Window w) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(dpy, w, &a) || a.map_state != IsViewable) return false;
    const int points[][2] = {{2, 2}, {a.width / 2, a.height / 2}, {a.width - 3, a.height - 3},
                             {a.width / 4, 2 * a.height / 3}, {3 * a.width / 4, a.height / 3}};
    for (const auto& [x, y] : points) {
        if (x < 0 || y < 0 || x >= a.width || y >= a.height) continue;
        XImage* img = XGetImage(dpy, w, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!img) continue;
        const unsigned long p = XGetPixel(img, 0, 0);
        XDestroyImage(img);
        if (p & 0xFFFFFF) return true;
    }
    return false;
}

// The server's clock (ms) now: the time stamp of a property change on a window of ours.
Time serverTime(Display* dpy, Window own) {
    const Atom stamp = XInternAtom(dpy, "DAMAGE_WATCH_STAMP", False);
    XChangeProperty(dpy, own, stamp, XA_INTEGER, 32, PropModeReplace, nullptr, 0);
    XEvent ev;
    XWindowEvent(dpy, own, PropertyChangeMask, &ev);
    return ev.xproperty.time;
}

struct Mark {
    std::string name;
    double at;
    long long ticks;
};

double percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t rank = static_cast<size_t>(std::ceil(q * static_cast<double>(v.size())));
    return v[std::clamp<size_t>(rank, 1, v.size()) - 1];
}

}  // namespace

int main(int argc, char** argv) {
    std::string wanted = "Form1";
    int first = 1;
    for (; first < argc; ++first) {
        if (std::strcmp(argv[first], "--title") == 0 && first + 1 < argc) wanted = argv[++first];
        else if (std::strcmp(argv[first], "--") == 0) { ++first; break; }
        else break;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: damage_watch [--title TITLE] -- PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "damage_watch: cannot open the display\n");
        return 2;
    }
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(dpy, &damageEvent, &damageError)) {
        std::fprintf(stderr, "damage_watch: the X server has no Damage extension\n");
        return 2;
    }
    int major = 0, minor = 0;
    XDamageQueryVersion(dpy, &major, &minor);
    XSetErrorHandler(ignoreXErrors);
    const Window root = DefaultRootWindow(dpy);
    // Selected before the program starts, so its window's creation cannot be missed.
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);
    const int xfd = ConnectionNumber(dpy);
    fcntl(xfd, F_SETFD, FD_CLOEXEC);
    // Start-up times are read off the server's own time stamps, so how soon this watcher
    // gets to run and read pixels back does not count.
    const Window own = XCreateSimpleWindow(dpy, root, 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(dpy, own, PropertyChangeMask);
    const Time serverStart = serverTime(dpy, own);

    const pid_t pid = fork();
    if (pid < 0) return 2;
    if (pid == 0) {
        execvp(argv[first], argv + first);
        std::perror("damage_watch: exec");
        _exit(127);
    }

    Window target = 0;
    double firstDamage = -1, firstFrame = -1;
    std::vector<double> damages;
    std::vector<Mark> marks;
    std::string input;
    bool quit = false, exited = false;
    int status = 0;

    auto found = [&](Window w) {
        target = w;
        std::printf("window 0x%lx\n", w);
        std::fflush(stdout);
    };
    auto checkFirstFrame = [&](Time at) {
        if (firstFrame >= 0 || !showsContent(dpy, target)) return;
        firstFrame = static_cast<double>(at - serverStart);
        std::printf("first_frame_ms %.0f\n", firstFrame);
        std::fflush(stdout);
    };

    while (!quit) {
        while (XPending(dpy)) {
            XEvent ev;
            XNextEvent(dpy, &ev);
            const double at = nowMs();
            if (ev.type == CreateNotify && ev.xcreatewindow.parent == root) {
                const Window w = ev.xcreatewindow.window;
                XSelectInput(dpy, w, PropertyChangeMask);
                XDamageCreate(dpy, w, XDamageReportRawRectangles);
                if (!target && titleOf(dpy, w) == wanted) found(w);
            } else if (ev.type == PropertyNotify && !target) {
                if (titleOf(dpy, ev.xproperty.window) == wanted) {
                    found(ev.xproperty.window);
                    checkFirstFrame(ev.xproperty.time);
                }
            } else if (ev.type == damageEvent + XDamageNotify) {
                const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(ev);
                if (!target || d.drawable != target) continue;
                if (firstDamage < 0) firstDamage = static_cast<double>(d.timestamp - serverStart);
                damages.push_back(at);
                checkFirstFrame(d.timestamp);
            }
        }
        if (waitpid(pid, &status, WNOHANG) == pid) {
            exited = true;
            break;
        }
        pollfd fds[2] = {{xfd, POLLIN, 0}, {0, POLLIN, 0}};
        if (poll(fds, 2, 200) < 0) continue;
        if (fds[1].revents & (POLLIN | POLLHUP)) {
            char buf[256];
            const ssize_t n = read(0, buf, sizeof buf);
            if (n <= 0) quit = true;
            else input.append(buf, static_cast<size_t>(n));
            for (size_t eol; (eol = input.find('\n')) != std::string::npos;) {
                const std::string line = input.substr(0, eol);
                input.erase(0, eol + 1);
                if (line.rfind("mark ", 0) == 0) marks.push_back({line.substr(5), nowMs(), cpuTicks(pid)});
                else if (line == "quit") quit = true;
            }
        }
    }

    const long hwm = exited ? -1 : statusKib(pid, "VmHWM:");
    const long rss = exited ? -1 : statusKib(pid, "VmRSS:");
    if (!exited) {
        kill(pid, SIGTERM);
        for (int i = 0; i < 40 && waitpid(pid, &status, WNOHANG) != pid; ++i) usleep(50000);
        if (kill(pid, 0) == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
    } else {
        std::printf("exited_early 1\n");
    }

    // Where each present began.
    std::vector<double> presents;
    for (size_t i = 0; i < damages.size(); ++i)
        if (i == 0 || damages[i] - damages[i - 1] > kSamePresentMs) presents.push_back(damages[i]);

    std::printf("first_damage_ms %.0f\n", firstDamage);
    std::printf("first_frame_ms %.0f\n", firstFrame);
    std::printf("hwm_kib %ld\nrss_kib %ld\n", hwm, rss);
    const double tck = static_cast<double>(sysconf(_SC_CLK_TCK));
    for (size_t i = 0; i + 1 < marks.size(); ++i) {
        const Mark& a = marks[i];
        const Mark& b = marks[i + 1];
        const double wall = (b.at - a.at) / 1e3;
        const double cpu = static_cast<double>(b.ticks - a.ticks) / tck / wall * 100.0;
        std::vector<double> inPhase, gaps;
        for (double t : presents)
            if (t >= a.at && t < b.at) inPhase.push_back(t);
        for (size_t k = 1; k < inPhase.size(); ++k) gaps.push_back(inPhase[k] - inPhase[k - 1]);
        std::printf("phase %s cpu_pct %.3f passes_per_s %.2f p50_ms %.1f p99_ms %.1f max_ms %.1f\n",
                    a.name.c_str(), cpu, static_cast<double>(inPhase.size()) / wall,
                    percentile(gaps, 0.50), percentile(gaps, 0.99),
                    gaps.empty() ? 0.0 : *std::max_element(gaps.begin(), gaps.end()));
    }
    std::fflush(stdout);
    XCloseDisplay(dpy);
    return 0;
}
