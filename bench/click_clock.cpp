// A stopwatch for a click as a person makes it: moves the pointer onto a point of a window, presses
// and releases the left button there through the X server's test extension, and measures from the
// release until a top-level window whose title starts with a given text is on the screen.
//
//   click_clock WINDOW X Y TITLE [TIMEOUT_MS]
//
// WINDOW is an X window id (decimal or 0x...), X and Y a point inside it. Prints two figures in
// milliseconds from the release (taken once the server has processed it): to the new window's
// map, and to the first drawing into it after the map (the program's first painting of the whole
// window, which the server reports through its DAMAGE extension), -1 for the second when none
// came. Exits with 1 when no such window maps within the time limit (default 30 s).
//
// Only windows that map after the click count: with a window manager, the frame that it maps
// around the new window is what appears on the screen; without one, the window itself.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <poll.h>
#include <string>
#include <thread>

// The calls of the X test and damage extensions' client libraries (libXtst, libXdamage) used
// here.
extern "C" int XTestFakeMotionEvent(Display* display, int screen, int x, int y,
                                    unsigned long delay);
extern "C" int XTestFakeButtonEvent(Display* display, unsigned int button, Bool isPress,
                                    unsigned long delay);
extern "C" Bool XDamageQueryExtension(Display* display, int* eventBase, int* errorBase);
extern "C" XID XDamageCreate(Display* display, Drawable drawable, int level);

namespace {

constexpr int kDamageReportNonEmpty = 3;
constexpr int kDamageNotify = 0;

// The head of the damage extension's event, as far as it is read here.
struct DamageNotifyEvent {
    int type;
    unsigned long serial;
    Bool sendEvent;
    Display* display;
    Drawable drawable;
};

using Clock = std::chrono::steady_clock;

// The window's title: _NET_WM_NAME when it has one, else WM_NAME.
std::string titleOf(Display* display, Window window) {
    const Atom names[] = {XInternAtom(display, "_NET_WM_NAME", False), XA_WM_NAME};
    for (const Atom name : names) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long left = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, window, name, 0, 1024, False, AnyPropertyType, &type,
                               &format, &count, &left, &data) == Success &&
            data) {
            std::string title(reinterpret_cast<const char*>(data), format == 8 ? count : 0);
            XFree(data);
            if (!title.empty())
                return title;
        }
    }
    return {};
}

// The window, or a window up to two levels below it (a frame's client), whose title starts with
// the prefix; 0 when there is none.
Window titled(Display* display, Window window, const std::string& prefix, int depth = 2) {
    if (titleOf(display, window).starts_with(prefix))
        return window;
    if (depth == 0)
        return 0;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int index = 0; index < count && !found; ++index)
        found = titled(display, children[index], prefix, depth - 1);
    if (children)
        XFree(children);
    return found;
}

struct Shown {
    Clock::time_point mapped;
    std::optional<Clock::time_point> drawn;
};

// Waits for the map of a top-level window with the title, then for the first drawing into it.
// Every top-level window made from now on is watched for drawing from its start.
std::optional<Shown> waitForWindow(Display* display, const std::string& prefix,
                                   Clock::time_point deadline) {
    int damageEvents = 0;
    int damageErrors = 0;
    const bool damage = XDamageQueryExtension(display, &damageEvents, &damageErrors);
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    std::optional<Shown> shown;
    Window window = 0;
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            const Clock::time_point arrived = Clock::now();
            if (event.type == CreateNotify && damage) {
                XDamageCreate(display, event.xcreatewindow.window, kDamageReportNonEmpty);
            } else if (event.type == MapNotify && !shown) {
                window = titled(display, event.xmap.window, prefix);
                if (window)
                    shown = Shown{arrived, std::nullopt};
            } else if (shown && damage && event.type == damageEvents + kDamageNotify &&
                       reinterpret_cast<const DamageNotifyEvent&>(event).drawable == window) {
                shown->drawn = arrived;
                return shown;
            }
        }
        if (shown && !damage)
            return shown;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return shown;
        poll(&connection, 1, static_cast<int>(left.count()));
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5 || argc > 6) {
        std::fputs("usage: click_clock WINDOW X Y TITLE [TIMEOUT_MS]\n", stderr);
        return 2;
    }
    const Window target = std::strtoul(argv[1], nullptr, 0);
    const int x = std::atoi(argv[2]);
    const int y = std::atoi(argv[3]);
    const std::string prefix = argv[4];
    const std::chrono::milliseconds timeout(argc == 6 ? std::atol(argv[5]) : 30000);

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("click_clock: cannot open the display\n", stderr);
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    int screenX = 0;
    int screenY = 0;
    Window child = 0;
    if (!XTranslateCoordinates(display, target, root, x, y, &screenX, &screenY, &child)) {
        std::fputs("click_clock: no such window\n", stderr);
        return 2;
    }
    // Windows made, and windows mapped, at the top from now on are reported to us; any of them
    // may be gone again by the time we look.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    // The pointer arrives, rests a moment as a hand would, and the button goes down and up.
    XTestFakeMotionEvent(display, DefaultScreen(display), screenX, screenY, 0);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    XTestFakeButtonEvent(display, 1, True, 0);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    XTestFakeButtonEvent(display, 1, False, 0);
    XSync(display, False);
    const Clock::time_point released = Clock::now();

    const auto shown = waitForWindow(display, prefix, released + timeout);
    XCloseDisplay(display);
    if (!shown) {
        std::fprintf(stderr, "click_clock: no window \"%s\" within %lld ms\n", prefix.c_str(),
                     static_cast<long long>(timeout.count()));
        return 1;
    }
    const auto since = [released](Clock::time_point moment) {
        return std::chrono::duration<double, std::milli>(moment - released).count();
    };
    std::printf("%.1f %.1f\n", since(shown->mapped), shown->drawn ? since(*shown->drawn) : -1.0);
    return 0;
}
