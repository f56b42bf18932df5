// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "base/windowactivation.h"

#include <QWindow>

namespace halvorn {

// Restores, shows and raises the window, then asks for activation while the token is in the
// environment, where the platform plugin can read it.
void bringToFront(QWindow &window, const QString &activationToken)
{
    // Clears just the minimized bit, so a maximized window stays maximized.
    window.setWindowStates(window.windowStates() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    if (!activationToken.isEmpty())
        qputenv("XDG_ACTIVATION_TOKEN", activationToken.toUtf8());
    window.requestActivate();
    qunsetenv("XDG_ACTIVATION_TOKEN");
}

} // namespace halvorn
