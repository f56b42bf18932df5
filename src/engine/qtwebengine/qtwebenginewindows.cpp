// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "engine/qtwebengine/qtwebenginewindows.h"

#include "screen/windowopener.h"

#include <QQuickItem>

namespace halvorn {

QQuickItem *QtWebEngineWindows::openScreenWindow() const
{
    // Looked up on each call and never kept, so a change of opener takes effect at the next
    // window.
    WindowOpener *opener = WindowOpener::current();
    return opener ? opener->openScreenWindow() : nullptr;
}

QObject *QtWebEngineWindows::openPopupWindow(
    const QUrl &content, const QVariantMap &properties, const QRect &requestedGeometry, QWindow *opener) const
{
    WindowOpener *windows = WindowOpener::current();
    if (!windows)
        return nullptr;
    // Each side falls back by itself: a request of 800 by 0 gives 800 by 600. The requested
    // position is not passed on.
    const QSize size(requestedGeometry.width() > 0 ? requestedGeometry.width() : 600,
        requestedGeometry.height() > 0 ? requestedGeometry.height() : 600);
    return windows->openPopupWindow(content, properties, size, opener);
}

} // namespace halvorn
