// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

// The Wayland twin of what x11window.h offers, for tests run in a sway
// session (support/test-env --wayland): windows are found by process in the
// compositor's tree (swaymsg), read back with grim and typed into with
// wtype. x11window.cpp hands over to these when the test runs on Wayland.

#include <QImage>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace halvorn::e2e::wayland {

// Whether the test runs in a Wayland session rather than on X11.
bool active();

bool compositorRunning();
// The process whose window has the keyboard, or 0.
qint64 focusedProcess();
// What the first window of process `pid` shows, at the compositor's scale.
QImage grabWindow(qint64 pid);
std::optional<unsigned long> windowPixel(qint64 pid, int x, int fromBottom);
// Focuses the first window of `pid`, then types the key as a keyboard does.
bool pressKey(qint64 pid, const char *keyName);
// Asks the first window of `pid` to close, as a window's close button does.
bool requestWindowClose(qint64 pid);
// A token for bringing a window to the front, as the desktop's launcher
// gives one to what it starts; empty when the compositor gives none.
QString launchToken();

} // namespace halvorn::e2e::wayland
