// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "e2e/support/x11window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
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
    if (XGetWindowProperty(
            display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &remaining, &data)
            != Success
        || !data)
        return 0;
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
    static Time time = 1;
    return ++time;
}

// Calls `send` with every mapped top-level window of process `pid`; true when
// any call returned true.
template<typename Send> bool sendToWindowsOf(Display *display, qint64 pid, Send send)
{
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Window root = 0, parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return false;
    bool sent = false;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (processOf(display, children[i], pidAtom) != static_cast<unsigned long>(pid)
            || !XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        sent = send(children[i]) || sent;
    }
    XFree(children);
    XFlush(display);
    return sent;
}

} // namespace

bool requestWindowClose(qint64 pid)
{
    const DisplayPointer display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display)
        return false;
    const Atom protocols = XInternAtom(display.get(), "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(display.get(), "WM_DELETE_WINDOW", False);
    return sendToWindowsOf(display.get(), pid, [&](Window window) {
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = protocols;
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(deleteWindow);
        event.xclient.data.l[1] = CurrentTime;
        return XSendEvent(display.get(), window, False, NoEventMask, &event) != 0;
    });
}

bool pressKey(qint64 pid, const char *keyName)
{
    const DisplayPointer display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display)
        return false;
    unsigned int modifiers = 0;
    for (const auto &[prefix, mask] :
        {std::pair {"Control+", ControlMask}, std::pair {"Shift+", ShiftMask}, std::pair {"Alt+", Mod1Mask}}) {
        if (std::strncmp(keyName, prefix, std::strlen(prefix)) == 0) {
            modifiers |= mask;
            keyName += std::strlen(prefix);
        }
    }
    const KeySym key = XStringToKeysym(keyName);
    const KeyCode code = key == NoSymbol ? 0 : XKeysymToKeycode(display.get(), key);
    if (code == 0)
        return false;
    return sendToWindowsOf(display.get(), pid, [&](Window window) {
        // Xvfb has no window manager to give the window the keyboard focus,
        // and Qt takes shortcuts only in the window that has it.
        XSetInputFocus(display.get(), window, RevertToParent, CurrentTime);
        bool sent = true;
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
            const long mask = type == KeyPress ? KeyPressMask : KeyReleaseMask;
            sent = XSendEvent(display.get(), window, False, mask, &event) != 0 && sent;
        }
        return sent;
    });
}

bool clickButton(qint64 pid, unsigned int button, int x, int y)
{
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
    const Window value = count == 1 && format == 32 ? *reinterpret_cast<Window *>(data) : 0;
    XFree(data);
    return value;
}

} // namespace

std::optional<unsigned long> windowPixel(qint64 pid, int x, int fromBottom)
{
    const DisplayPointer display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display)
        return std::nullopt;
    std::optional<unsigned long> pixel;
    sendToWindowsOf(display.get(), pid, [&](Window window) {
        XWindowAttributes attributes;
        if (pixel || !XGetWindowAttributes(display.get(), window, &attributes))
            return false;
        XImage *image
            = XGetImage(display.get(), window, x, attributes.height - 1 - fromBottom, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return false;
        pixel = XGetPixel(image, 0, 0) & 0xffffff;
        XDestroyImage(image);
        return true;
    });
    return pixel;
}

bool windowManagerRunning()
{
    const DisplayPointer display(XOpenDisplay(nullptr), XCloseDisplay);
    return display && windowProperty(display.get(), DefaultRootWindow(display.get()), "_NET_SUPPORTING_WM_CHECK") != 0;
}

qint64 activeWindowProcess()
{
    const DisplayPointer display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display)
        return 0;
    const Window active = windowProperty(display.get(), DefaultRootWindow(display.get()), "_NET_ACTIVE_WINDOW");
    return active ? qint64(processOf(display.get(), active, XInternAtom(display.get(), "_NET_WM_PID", False))) : 0;
}

TestWindow::TestWindow()
    : m_display(XOpenDisplay(nullptr))
    , m_window(0)
{
    auto *display = static_cast<Display *>(m_display);
    if (!display)
        return;
    const Window root = DefaultRootWindow(display);
    m_window = XCreateSimpleWindow(display, root, 0, 0, 200, 200, 0, 0, 0);
    const unsigned long pid = static_cast<unsigned long>(getpid());
    XChangeProperty(display, m_window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
        reinterpret_cast<const unsigned char *>(&pid), 1);
    XMapWindow(display, m_window);
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = m_window;
    event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2; // a pager: the user asked for it
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
}

TestWindow::~TestWindow()
{
    if (auto *display = static_cast<Display *>(m_display)) {
        if (m_window)
            XDestroyWindow(display, m_window);
        XCloseDisplay(display);
    }
}

QImage grabWindow(qint64 pid)
{
    const DisplayPointer display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display)
        return {};
    QImage image;
    sendToWindowsOf(display.get(), pid, [&](Window window) {
        XWindowAttributes attributes;
        if (!image.isNull() || !XGetWindowAttributes(display.get(), window, &attributes))
            return false;
        XImage *pixels
            = XGetImage(display.get(), window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
        if (!pixels)
            return false;
        image = QImage(attributes.width, attributes.height, QImage::Format_RGB32);
        for (int y = 0; y < attributes.height; ++y)
            for (int x = 0; x < attributes.width; ++x)
                image.setPixel(x, y, static_cast<QRgb>(XGetPixel(pixels, x, y)) | 0xff000000u);
        XDestroyImage(pixels);
        return true;
    });
    return image;
}

} // namespace halvorn::e2e
