// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

// The Wayland twin of what x11window.h offers, for tests run in a sway
// session (support/test-env --wayland): windows are found by process in the
// compositor's tree (swaymsg). x11window.cpp hands over to these when the
// test runs on Wayland; so far for what the tests that run there use.

#include <QString>
#include <QtGlobal>

namespace halvorn::e2e::wayland {

// Whether the test runs in a Wayland session rather than on X11.
bool active();

bool compositorRunning();
// The process whose window has the keyboard, or 0.
qint64 focusedProcess();
// A token for bringing a window to the front, as the desktop's launcher
// gives one to what it starts; empty when the compositor gives none.
QString launchToken();

} // namespace halvorn::e2e::wayland
