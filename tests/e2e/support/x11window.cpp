#include "e2e/support/x11window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <memory>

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

} // namespace

bool requestWindowClose(qint64 pid)
{
    const std::unique_ptr<Display, decltype(&XCloseDisplay)> display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display)
        return false;
    const Atom pidAtom = XInternAtom(display.get(), "_NET_WM_PID", False);
    const Atom protocols = XInternAtom(display.get(), "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(display.get(), "WM_DELETE_WINDOW", False);

    Window root = 0, parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display.get(), DefaultRootWindow(display.get()), &root, &parent, &children, &count))
        return false;
    bool sent = false;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (processOf(display.get(), children[i], pidAtom) != static_cast<unsigned long>(pid)
            || !XGetWindowAttributes(display.get(), children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.window = children[i];
        event.xclient.message_type = protocols;
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(deleteWindow);
        event.xclient.data.l[1] = CurrentTime;
        sent = XSendEvent(display.get(), children[i], False, NoEventMask, &event) != 0 || sent;
    }
    XFree(children);
    XFlush(display.get());
    return sent;
}

} // namespace halvorn::e2e
