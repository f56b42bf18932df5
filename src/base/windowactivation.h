// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QString>

class QWindow;

namespace halvorn {

// Brings `window` to the front and gives it the keyboard, out of the taskbar
// if it was minimized. On Wayland a window may do so only with a token that
// the desktop gave for it (xdg-activation): the one a launch or a
// notification's click came with. Qt's Wayland plugin takes it from the
// environment as the window asks and drops it there; one that does not
// take it (Qt 6.4's) would hand it on to whatever Halvorn starts next, so
// it is dropped here too. Without a token the desktop decides, and may only
// mark the window as asking for attention.
void bringToFront(QWindow &window, const QString &activationToken = {});

} // namespace halvorn
