#pragma once

#include <QtGlobal>

namespace halvorn::e2e {

// Sends WM_DELETE_WINDOW to every mapped top-level window of process `pid`
// on the current X display, as a window manager does when the user closes a
// window. False when there is no display or no such window.
bool requestWindowClose(qint64 pid);

} // namespace halvorn::e2e
