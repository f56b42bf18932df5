// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "e2e/support/x11window.h"

#include "e2e/support/waylandwindow.h"

#include <QLibraryInfo>
#include <QList>
#include <QVersionNumber>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace halvorn::e2e {
namespace {

// The _NET_WM_PID that Qt sets on its top-level windows, or 0.
unsigned long processOf(Display *display, Window window, Atom pidAtom)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char *data = nullptr;
    // One 32-bit unit is asked for, so `count` is at most 1. A window without the property still
    // gives Success, but with null `data`, which is why both are checked.
    if (XGetWindowProperty(
            display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &remaining, &data)
            != Success
        || !data)
        return 0;
    // Xlib hands out format 32 items as an array of long, even where long has 64 bits, so the cast
    // must be to unsigned long and not to a 32-bit type. A property of another type comes back
    // with `count` 0 and reads as no process.
    const unsigned long pid = count == 1 && format == 32 ? *reinterpret_cast<unsigned long *>(data) : 0;
    XFree(data);
    return pid;
}

using DisplayPointer = std::unique_ptr<Display, decltype(&XCloseDisplay)>;

// The time of the next key or button event: each a later one than the last,
// keys and buttons alike, since a release and a press at the same time read
// as the key repeating.
Time nextEventTime()
{
    // Shared by pressKey() and clickButton() for the life of the test process. The first event
    // gets 2, so none carries 0, which is CurrentTime.
    static Time time = 1;
    return ++time;
}

// The mapped top-level windows of process `pid` below `parent`: children of
// the root, or of the frames that a window manager puts around them.
void collectWindowsOf(Display *display, Window parent, qint64 pid, Atom pidAtom, int depth, QList<Window> &found)
{
    Window root = 0, grandparent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    // A failed query leaves `found` as it is, so the caller keeps what other branches have
    // collected.
    if (!XQueryTree(display, parent, &root, &grandparent, &children, &count))
        return;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        // IsViewable also asks that the ancestors are mapped. A window that fails here is skipped
        // with all that is below it.
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        // Three cases: a window of `pid` is taken and not searched further, one of another process
        // is passed over, and one without a process may be a frame, so its children are searched.
        // The root's children are seen at depth 0 and the last recursion runs at depth 3, so the
        // search ends four levels below the root.
        const unsigned long owner = processOf(display, children[i], pidAtom);
        if (owner == static_cast<unsigned long>(pid))
            found.append(children[i]);
        else if (owner == 0 && depth < 3)
            collectWindowsOf(display, children[i], pid, pidAtom, depth + 1, found);
    }
    XFree(children);
}

QList<Window> windowsOf(Display *display, qint64 pid)
{
    QList<Window> found;
    // XQueryTree lists children in stacking order, bottom first, so until the sort below the list
    // changes with whichever window was raised last. grabWindow() relies on the first entry being
    // the oldest.
    collectWindowsOf(display, DefaultRootWindow(display), pid, XInternAtom(display, "_NET_WM_PID", False), 0, found);
    // A client's windows get ever larger ids: the oldest first.
    std::sort(found.begin(), found.end());
    return found;
}

// Calls `send` with every mapped top-level window of process `pid`; true when
// any call returned true.
template<typename Send> bool sendToWindowsOf(Display *display, qint64 pid, Send send)
{
    bool sent = false;
    // send() stands before the `||` so that it runs for each window; the other way round, the
    // first success would keep the rest from getting theirs.
    for (const Window window : windowsOf(display, pid))
        sent = send(window) || sent;
    // XSendEvent only queues a request in Xlib's buffer. Flushing once here spares the callbacks
    // from doing it.
    XFlush(display);
    return sent;
}

bool sendDeleteWindow(Display *display, Window window)
{
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    // A WM_PROTOCOLS message names the protocol in its first item and carries a timestamp in the
    // second.
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the message goes to the client that created the window. A nonzero
    // result says that the event was queued, not that the window closed, and the caller still has
    // to flush.
    return XSendEvent(display, window, False, NoEventMask, &event) != 0;
}

QImage grab(Display *display, Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return {};
    // Copies the window's pixels from the server into client memory, which XDestroyImage below
    // releases; the QImage holds a copy of its own.
    XImage *pixels = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!pixels)
        return {};
    QImage image(attributes.width, attributes.height, QImage::Format_RGB32);
    // The pixel value is taken as 0xRRGGBB and made opaque: 0x123456 becomes 0xff123456.
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x)
            image.setPixel(x, y, static_cast<QRgb>(XGetPixel(pixels, x, y)) | 0xff000000u);
    XDestroyImage(pixels);
    return image;
}

} // namespace

// True when at least one window was sent the request. It does not wait for the windows to go, and
// the application may still ask its user or refuse.
bool requestWindowClose(qint64 pid)
{
    if (wayland::active())
        return wayland::closeAllOf(pid);
    // Each X11 call opens a connection of its own and closes it on return. Window ids belong to
    // the server, so they stay usable from one call to the next.
    const DisplayPointer display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display)
        return false;
    return sendToWindowsOf(display.get(), pid, [&](Window window) { return sendDeleteWindow(display.get(), window); });
}

bool pressKey(qint64 pid, const char *keyName)
{
    if (wayland::active())
        return wayland::pressKey(pid, keyName);
    const DisplayPointer display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display)
        return false;
    unsigned int modifiers = 0;
    // The prefixes are tried once each in this order, so a name must keep to it. "Control+Shift+T"
    // loses "Control+", then "Shift+", and leaves "T" with ControlMask | ShiftMask;
    // "Shift+Control+T" would leave "Control+T", which is no keysym name, and the call returns
    // false.
    for (const auto &[prefix, mask] :
        {std::pair {"Control+", ControlMask}, std::pair {"Shift+", ShiftMask}, std::pair {"Alt+", Mod1Mask}}) {
        if (std::strncmp(keyName, prefix, std::strlen(prefix)) == 0) {
            modifiers |= mask;
            keyName += std::strlen(prefix);
        }
    }
    const KeySym key = XStringToKeysym(keyName);
    // Keycode 0 stands both for a name that X does not know and for a keysym that no key of the
    // current layout gives; either way nothing is sent. Shift comes from its prefix alone: on
    // usual layouts "T" and "t" are the same keycode.
    const KeyCode code = key == NoSymbol ? 0 : XKeysymToKeycode(display.get(), key);
    if (code == 0)
        return false;
    return sendToWindowsOf(display.get(), pid, [&](Window window) {
        // Xvfb has no window manager to give the window the keyboard focus,
        // and Qt takes shortcuts only in the window that has it.
        XSetInputFocus(display.get(), window, RevertToParent, CurrentTime);
        bool sent = true;
        // The release is sent even if the press failed, since XSendEvent stands before `&& sent`;
        // the result is true only when both went out.
        for (const int type : {KeyPress, KeyRelease}) {
            XEvent event {};
            event.xkey.type = type;
            event.xkey.display = display.get();
            event.xkey.window = window;
            event.xkey.root = DefaultRootWindow(display.get());
            event.xkey.time = nextEventTime();
            event.xkey.same_screen = True;
            event.xkey.keycode = code;
            event.xkey.state = modifiers;
            // Unlike the clicks below, a key event goes to the clients that selected this kind of
            // event on the window, and it does not propagate to the parent.
            const long mask = type == KeyPress ? KeyPressMask : KeyReleaseMask;
            sent = XSendEvent(display.get(), window, False, mask, &event) != 0 && sent;
        }
        return sent;
    });
}

// Clicks in every mapped top-level window of `pid`, at the same place relative to each one. The
// event goes straight to the window, so on X11 the pointer does not move and a window on top does
// not get in the way; pointerClick() uses the real pointer instead.
bool clickButton(qint64 pid, unsigned int button, int x, int y)
{
    if (wayland::active()) {
        bool clicked = false;
        // As in sendToWindowsOf(), the click stands before the `||` so that a success does not
        // skip the windows after it.
        for (const unsigned long window : wayland::toplevels(pid))
            clicked = wayland::click(window, button, x, y) || clicked;
        return clicked;
    }
    const DisplayPointer display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display)
        return false;
    return sendToWindowsOf(display.get(), pid, [&](Window window) {
        bool sent = true;
        for (const int type : {ButtonPress, ButtonRelease}) {
            XEvent event {};
            event.xbutton.type = type;
            event.xbutton.display = display.get();
            event.xbutton.window = window;
            event.xbutton.root = DefaultRootWindow(display.get());
            // Press and release get different, rising times from the counter that keys use too.
            event.xbutton.time = nextEventTime();
            event.xbutton.same_screen = True;
            event.xbutton.button = button;
            event.xbutton.x = x;
            event.xbutton.y = y;
            // No event mask: the window's own client gets it, whichever
            // input events it selected.
            sent = XSendEvent(display.get(), window, False, NoEventMask, &event) != 0 && sent;
        }
        return sent;
    });
}

namespace {

// The one window that a root window property names, or 0.
Window windowProperty(Display *display, Window window, const char *name)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1, False, XA_WINDOW, &type, &format,
            &count, &remaining, &data)
            != Success
        || !data)
        return 0;
    // A property that holds None reads as 0 as well, so callers cannot tell "no window" from "no
    // property".
    const Window value = count == 1 && format == 32 ? *reinterpret_cast<Window *>(data) : 0;
    XFree(data);
    return value;
}

} // namespace

// `fromBottom` counts rows up from the lowest, which is 0: in a window 200 high, 0 reads y = 199
// and 10 reads y = 189. Neither `x` nor `fromBottom` may be negative.
std::optional<unsigned long> windowPixel(qint64 pid, int x, int fromBottom)
{
    if (wayland::active()) {
        const QImage window = grabWindow(pid);
        if (window.isNull() || x >= window.width() || fromBottom >= window.height())
            return std::nullopt;
        return window.pixel(x, window.height() - 1 - fromBottom) & 0xffffffu;
    }
    const DisplayPointer display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display)
        return std::nullopt;
    std::optional<unsigned long> pixel;
    // sendToWindowsOf() serves as a plain loop here. It cannot stop early, so once `pixel` is set
    // the callback returns at once for the remaining windows, and the oldest window that gave an
    // image decides.
    sendToWindowsOf(display.get(), pid, [&](Window window) {
        XWindowAttributes attributes;
        if (pixel || !XGetWindowAttributes(display.get(), window, &attributes))
            return false;
        // Fetches a single pixel rather than the whole window.
        XImage *image
            = XGetImage(display.get(), window, x, attributes.height - 1 - fromBottom, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return false;
        // Keeps the 24 colour bits, as the Wayland branch does by masking off the alpha, so that
        // one expected colour fits both sessions.
        pixel = XGetPixel(image, 0, 0) & 0xffffff;
        XDestroyImage(image);
        return true;
    });
    return pixel;
}

WindowManager::WindowManager()
{
    // A Wayland session's compositor manages its windows itself; its seat
    // gets the keyboard and mouse that a desktop's has.
    if (wayland::active()) {
        wayland::plugInKeyboardAndMouse();
        return;
    }
    m_process.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    // Waits for the process to start, not for it to manage windows; windowManagerRunning() tells
    // when it has announced itself on the root window.
    m_process.waitForStarted();
}

bool WindowManager::started() const
{
    // On X11 this turns false again when openbox exits, for instance because another window
    // manager already holds the display.
    return wayland::active() || m_process.state() != QProcess::NotRunning;
}

WindowManager::~WindowManager()
{
    // On Wayland no process was started, and both calls then return without effect. On X11 the
    // wait lets openbox leave the display before a next test starts its own.
    m_process.terminate();
    m_process.waitForFinished();
}

bool windowManagerRunning()
{
    if (wayland::active())
        return wayland::compositorRunning();
    const DisplayPointer display(XOpenDisplay(nullptr), XCloseDisplay);
    // A window manager that follows the EWMH names a window of its own in this root property; any
    // window there counts as running.
    return display && windowProperty(display.get(), DefaultRootWindow(display.get()), "_NET_SUPPORTING_WM_CHECK") != 0;
}

qint64 activeWindowProcess()
{
    if (wayland::active())
        return wayland::focusedProcess();
    const DisplayPointer display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display)
        return 0;
    // The window manager keeps this property up to date, so without one the result is 0. A window
    // that does not state its process gives 0 too.
    const Window active = windowProperty(display.get(), DefaultRootWindow(display.get()), "_NET_ACTIVE_WINDOW");
    return active ? qint64(processOf(display.get(), active, XInternAtom(display.get(), "_NET_WM_PID", False))) : 0;
}

bool waylandSession()
{
    return wayland::active();
}

QString launchToken()
{
    // X11 tests get an empty token, which tokenRaisesWindows() accepts there.
    return wayland::active() ? wayland::launchToken() : QString();
}

bool tokenRaisesWindows(const QString &token)
{
    // On X11 the token does not matter. On Wayland it must be there, and the Qt that the test runs
    // with must be 6.8 or later: 6.8.0 passes, 6.7.3 does not.
    return !wayland::active() || (!token.isEmpty() && QLibraryInfo::version() >= QVersionNumber(6, 8));
}

// Exactly one of the two ways is taken: `m_client` on Wayland, `m_display` with `m_window` on X11.
// The destructor and processId() go by which of them is set.
TestWindow::TestWindow()
    : m_display(wayland::active() ? nullptr : XOpenDisplay(nullptr))
    , m_window(0)
{
    if (wayland::active()) {
        // A Wayland client cannot make a window for another: the window is
        // a small program's own, which the compositor focuses as it maps.
        m_client = std::make_unique<QProcess>();
        m_client->start(QStringLiteral(HALVORN_E2E_TEST_WINDOW), {});
        m_client->waitForStarted();
        return;
    }
    auto *display = static_cast<Display *>(m_display);
    if (!display)
        return;
    const Window root = DefaultRootWindow(display);
    m_window = XCreateSimpleWindow(display, root, 0, 0, 200, 200, 0, 0, 0);
    // Xlib reads format 32 data as an array of long, so the id is widened first; passing the
    // address of a pid_t would read past it. The property is set before the window is mapped, so
    // it is there as soon as the window can be found.
    const unsigned long pid = static_cast<unsigned long>(getpid());
    XChangeProperty(display, m_window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
        reinterpret_cast<const unsigned char *>(&pid), 1);
    XMapWindow(display, m_window);
    // Mapping alone leaves the focus to the window manager's policy, so the window also asks to be
    // made active.
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = m_window;
    event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2; // a pager: the user asked for it
    event.xclient.data.l[1] = CurrentTime;
    // Requests to the window manager go to the root window with these masks, which it has selected
    // there; sent to the window itself, the message would come back to this client.
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    // The connection stays open for the life of the object, because the server destroys a client's
    // windows when it disconnects. Nothing else would push the queued requests out soon, hence the
    // flush.
    XFlush(display);
}

qint64 TestWindow::processId() const
{
    // The process to expect from activeWindowProcess(): the helper program on Wayland, the test
    // itself on X11, whose id the constructor put on the window.
    return m_client ? m_client->processId() : qint64(getpid());
}

TestWindow::~TestWindow()
{
    // The helper's window goes with its process. Waiting makes sure that the process has ended
    // before the next step of the test.
    if (m_client) {
        m_client->kill();
        m_client->waitForFinished();
    }
    // Null on Wayland, and also when the X display could not be opened, so there is nothing to
    // release then.
    if (auto *display = static_cast<Display *>(m_display)) {
        if (m_window)
            XDestroyWindow(display, m_window);
        XCloseDisplay(display);
    }
}

FileDragSource::FileDragSource(const QString &file)
{
    // On X11 too a program of its own: the drag is the toolkit's, from a
    // window of another client than Halvorn's.
    m_client.start(QStringLiteral(HALVORN_E2E_TEST_WINDOW), {QStringLiteral("--drag-file"), file});
    // The process runs from here on, but its window may come later; look for it with
    // topLevelWindows() and processId().
    m_client.waitForStarted();
}

FileDragSource::~FileDragSource()
{
    m_client.kill();
    m_client.waitForFinished();
}

qint64 FileDragSource::processId() const
{
    return m_client.processId();
}

QStringList FileDragSource::outcomes()
{
    // Takes what has arrived so far without waiting, and keeps it. Each call reads the whole
    // output again, so its list holds the earlier outcomes as well as the new ones.
    m_output += m_client.readAllStandardOutput();
    QStringList ends;
    for (const QByteArray &line : m_output.split('\n')) {
        // "dropped: " is 9 characters long, so mid(9) is what follows it. Other lines of the
        // output are passed over.
        if (line.startsWith("dropped: "))
            ends.append(QString::fromLatin1(line.mid(9)));
    }
    return ends;
}

QImage grabWindow(qint64 pid)
{
    // An empty list gives window 0 here, which stands for no window.
    if (wayland::active())
        return wayland::grab(wayland::toplevels(pid).value(0));
    const DisplayPointer display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display)
        return {};
    const QList<Window> windows = windowsOf(display.get(), pid);
    return windows.isEmpty() ? QImage() : grab(display.get(), windows.first());
}

QList<unsigned long> topLevelWindows(qint64 pid)
{
    if (wayland::active())
        return wayland::toplevels(pid);
    const DisplayPointer display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display)
        return {};
    const QList<Window> windows = windowsOf(display.get(), pid);
    return {windows.begin(), windows.end()};
}

bool closeTopLevel(unsigned long window)
{
    if (wayland::active())
        return wayland::close(window);
    const DisplayPointer display(XOpenDisplay(nullptr), XCloseDisplay);
    // Sends to this one window without sendToWindowsOf(), so the flush has to follow here. True
    // means that the request went out, not that the window has closed.
    if (!display || !sendDeleteWindow(display.get(), window))
        return false;
    XFlush(display.get());
    return true;
}

QImage grabTopLevel(unsigned long window)
{
    if (wayland::active())
        return wayland::grab(window);
    const DisplayPointer display(XOpenDisplay(nullptr), XCloseDisplay);
    return display ? grab(display.get(), window) : QImage();
}

// Reads an X11 property and has no Wayland branch. The widths come in the order in which the
// window lists its sizes; the list is empty when it has no icon.
QList<int> iconWidths(unsigned long window)
{
    const DisplayPointer display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display)
        return {};
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char *data = nullptr;
    // The length is in 32-bit units: 1 << 20 of them allow for 4 MiB of icon data.
    if (XGetWindowProperty(display.get(), window, XInternAtom(display.get(), "_NET_WM_ICON", False), 0, 1 << 20, False,
            XA_CARDINAL, &type, &format, &count, &remaining, &data)
            != Success
        || !data)
        return {};
    // Width, height, then width × height pixels, for each size.
    QList<int> widths;
    const auto *values = reinterpret_cast<const unsigned long *>(data);
    // `at` jumps from one size's header to the next. With a 16 × 16 and a 32 × 32 icon it goes 0,
    // then 2 + 256 = 258, then 258 + 2 + 1024 = 1284, which equals `count` and ends the loop. `at
    // + 2 <= count` keeps both header values inside the data.
    for (unsigned long at = 0; format == 32 && at + 2 <= count;) {
        const unsigned long width = values[at], height = values[at + 1];
        widths.append(int(width));
        at += 2 + width * height;
    }
    XFree(data);
    return widths;
}

unsigned long activeTopLevel()
{
    if (wayland::active())
        return wayland::focusedToplevel();
    const DisplayPointer display(XOpenDisplay(nullptr), XCloseDisplay);
    return display ? windowProperty(display.get(), DefaultRootWindow(display.get()), "_NET_ACTIVE_WINDOW") : 0;
}

// On X11 this is a request that the window manager carries out later, if at all. True means that
// it was sent; activeTopLevel() shows whether the window became active.
bool activateTopLevel(unsigned long window)
{
    if (wayland::active())
        return wayland::focus(window);
    const DisplayPointer display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display)
        return false;
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display.get(), "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2; // a pager: the user asked for it
    event.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(display.get(), DefaultRootWindow(display.get()), False,
                          SubstructureRedirectMask | SubstructureNotifyMask, &event)
        != 0;
    XFlush(display.get());
    return sent;
}

namespace {

bool xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    // False when xdotool is not installed, fails, or takes longer than 10 seconds. The exit code
    // means something only after a normal exit, so the status is checked first.
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

bool keyboardPress(const QString &keys)
{
    if (wayland::active())
        return wayland::keyboardPress(keys);
    // `keys` holds key names or chords separated by spaces, pressed one after the other: "ctrl+a
    // Delete" becomes two arguments. They go to whichever window has the focus, 50 ms apart.
    return xdotool(QStringList {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50")}
        + keys.split(u' ', Qt::SkipEmptyParts));
}

bool keyboardType(const QString &text)
{
    if (wayland::active())
        return wayland::keyboardType(text);
    // The text is one argument and passes through no shell, so its spaces and quotes arrive
    // unchanged. The delays count towards the 10 seconds that xdotool() waits: 100 characters take
    // about 5.
    return xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("50"), text});
}

bool pointerClick(unsigned long window, int x, int y, unsigned int button)
{
    // wayland::click() takes the button before the position, this function after it. The types
    // convert silently, so a mix-up would compile.
    if (wayland::active())
        return wayland::click(window, button, x, y);
    // The click is made only if the pointer got there; otherwise it would hit whatever lies under
    // the old position.
    return xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(window),
               QString::number(x), QString::number(y)})
        && xdotool({QStringLiteral("click"), QString::number(button)});
}

bool pointerDrag(unsigned long source, QPoint from, unsigned long target, QPoint to)
{
    if (wayland::active())
        return wayland::drag(source, from, target, to);
    const DisplayPointer display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display)
        return false;
    // A drag crosses from one window to another, so both points are turned into screen
    // coordinates, which is what mousemove takes without --window. This happens before the press,
    // so the windows must stay where they are during the drag.
    const auto onScreen = [&display](unsigned long window, QPoint point) -> std::optional<QPoint> {
        int x = 0, y = 0;
        Window child = 0;
        if (!XTranslateCoordinates(
                display.get(), window, DefaultRootWindow(display.get()), point.x(), point.y(), &x, &y, &child))
            return std::nullopt;
        return QPoint(x, y);
    };
    const std::optional<QPoint> start = onScreen(source, from), end = onScreen(target, to);
    if (!start || !end)
        return false;
    const auto moveTo = [](QPoint point) {
        return QStringList {QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y())};
    };
    // One xdotool for the whole drag, paced as its Wayland twin is: the
    // source starts its drag on the press, and the target says whether it
    // takes the drop only after it has seen the drag move over it.
    QStringList arguments = moveTo(*start) + QStringList {QStringLiteral("mousedown"), QStringLiteral("1")};
    arguments << QStringLiteral("sleep") << QStringLiteral("0.3");
    constexpr int steps = 10;
    // Multiplying before dividing keeps the path even and ends it exactly on `end`. From (10, 20)
    // to (110, 70), step 1 goes to (20, 25) and step 10 to (110, 70).
    for (int step = 1; step <= steps; ++step)
        arguments << moveTo(*start + (*end - *start) * step / steps) << QStringLiteral("sleep")
                  << QStringLiteral("0.05");
    // Moving to the same place again would make no motion event, so the pointer shifts by one
    // pixel to let the target see movement. The last offset is zero, which puts the drop exactly
    // at `to`.
    for (const QPoint wiggle : {QPoint(1, 0), QPoint(0, 1), QPoint(0, 0)})
        arguments << moveTo(*end + wiggle) << QStringLiteral("sleep") << QStringLiteral("0.2");
    arguments << QStringLiteral("mouseup") << QStringLiteral("1");
    // The pauses add up to 0.3 + 10 × 0.05 + 3 × 0.2 = 1.4 seconds, well within the limit in
    // xdotool(). Longer pauses or more steps have to stay below it.
    return xdotool(arguments);
}

QByteArray clipboardText()
{
    QProcess reader;
    if (wayland::active())
        reader.start(QStringLiteral("wl-paste"), {QStringLiteral("--no-newline")});
    else
        reader.start(
            QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
    // A failed or late reader gives an empty array, the same as an empty clipboard.
    return reader.waitForFinished(10000) && reader.exitCode() == 0 ? reader.readAllStandardOutput() : QByteArray();
}

bool putOnClipboard(const QByteArray &text)
{
    // Either stays in the background to serve the clipboard.
    QProcess writer;
    if (wayland::active())
        writer.start(QStringLiteral("wl-copy"), {});
    else
        writer.start(
            QStringLiteral("xclip"), {QStringLiteral("-i"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
    if (!writer.waitForStarted(10000))
        return false;
    writer.write(text);
    // The tool reads its input up to the end, so without closing the channel it would go on
    // waiting and the call below would time out.
    writer.closeWriteChannel();
    // What finishes here is the process that was started; the copy it leaves in the background
    // keeps serving the text after `writer` is gone.
    return writer.waitForFinished(10000) && writer.exitCode() == 0;
}

QString applicationId(unsigned long window)
{
    if (wayland::active())
        return wayland::appId(window);
    const DisplayPointer display(XOpenDisplay(nullptr), XCloseDisplay);
    XClassHint hint {};
    // XGetClassHint returns zero for a window without WM_CLASS, and there are no strings to free
    // then.
    if (!display || !XGetClassHint(display.get(), window, &hint))
        return {};
    // The class, not the instance name, is the counterpart of the Wayland application id.
    // fromLatin1() copies the text, so both strings can be freed afterwards, the unused `res_name`
    // included.
    const QString name = QString::fromLatin1(hint.res_class);
    XFree(hint.res_name);
    XFree(hint.res_class);
    return name;
}

} // namespace halvorn::e2e
