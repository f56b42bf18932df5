// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

// The Wayland twin of what x11window.h offers, for tests run in a sway
// session (support/test-env --wayland): windows are found by process in the
// compositor's tree (swaymsg), and a window is the compositor's container.
// Keys come from a virtual keyboard (wtype) into the focused window, clicks
// from a virtual pointer, pictures from the compositor's output (grim): as
// from a real keyboard, mouse and screen. x11window.cpp hands over to these
// when the test runs on Wayland.

#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>
#include <QtGlobal>

namespace halvorn::e2e::wayland {

// Whether the test runs in a Wayland session rather than on X11.
bool active();

bool compositorRunning();
// A keyboard and a mouse in the seat from now on, as a desktop has: the
// headless session has none, and without them no window has the focus.
bool plugInKeyboardAndMouse();
// The process whose window has the keyboard, or 0.
qint64 focusedProcess();
// A token for bringing a window to the front, as the desktop's launcher
// gives one to what it starts; empty when the compositor gives none.
QString launchToken();

// The windows of process `pid`, the oldest first.
QList<unsigned long> toplevels(qint64 pid);
// The window that has the keyboard, or 0.
unsigned long focusedToplevel();
bool focus(unsigned long window);
// Asks `window`, or every window of `pid`, to close, as its close button does.
bool close(unsigned long window);
bool closeAllOf(qint64 pid);
// What `window` shows on the screen; a null image when it is gone.
QImage grab(unsigned long window);
// The application id that the window gave, by which docks find its icon.
QString appId(unsigned long window);

// Keys into the window that has the keyboard, as x11window.h's twins.
bool keyboardPress(const QString &keys);
bool keyboardType(const QString &text);
// A key for process `pid`'s window: its focused one, else its oldest, which
// takes the focus first. `keyName` as x11window.h's pressKey() takes it.
bool pressKey(qint64 pid, const char *keyName);
// Mouse button `button` (X's numbering) clicked at (`x`, `y`) of `window`;
// then the pointer rests at the window's bottom-left corner, out of its
// pictures.
bool click(unsigned long window, unsigned int button, int x, int y);
// A drag with the first button, as x11window.h's pointerDrag().
bool drag(unsigned long source, QPoint from, unsigned long target, QPoint to);

} // namespace halvorn::e2e::wayland
