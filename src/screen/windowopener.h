// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QList>
#include <QSize>
#include <QUrl>
#include <QVariantMap>

class QObject;
class QQuickItem;
class QWindow;

namespace halvorn {

// Where the windows that pages ask for come from. One owner (the shell's)
// makes, keeps and closes every Halvorn window; the web view implementation
// asks it for new ones through this. At most one exists at a time.
class WindowOpener
{
public:
    // A new Halvorn window with the home screen. Returns the engine's view on
    // that screen, which takes the page's new contents; null when the window
    // has no view.
    virtual QQuickItem *openScreenWindow() = 0;

    // A new window without the app bar, for a popup: its content is the QML
    // component at `content`, made with `properties`, and the window is
    // `size` large, over `opener` (the window of the page that opened it),
    // where the desktop places it. Returns the content.
    virtual QObject *openPopupWindow(const QUrl &content, const QVariantMap &properties, QSize size, QWindow *opener)
        = 0;

    // The open windows, the most recently active first.
    virtual QList<QWindow *> openWindows() const = 0;

    // The opener in use; null when nothing owns the windows (as in tests of
    // the screen alone).
    static WindowOpener *current();

protected:
    WindowOpener();
    ~WindowOpener();
    WindowOpener(const WindowOpener &) = delete;
    WindowOpener &operator=(const WindowOpener &) = delete;
};

} // namespace halvorn
