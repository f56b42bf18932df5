// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QUrl>

namespace halvorn {

// Where a page wants its new window: a popup with window features, or a tab
// or window of a browser's own (target=_blank, middle click, the menu).
enum class NewWindowDestination {
    tab,
    backgroundTab,
    window,
    popup,
};

// Where a window that a page asks for ends up.
enum class NewWindowPlace {
    refused, // not asked for by the user: scripts cannot open windows by themselves
    popup, // a window of its own that keeps `window.opener`
    halvornWindow, // another Halvorn window, for the start page's origin
    defaultBrowser, // Halvorn shows one service; other sites open in the user's browser
    otherApplication, // another scheme (mailto:), once the user agrees (browsing/externallink.h)
};

// `toStartPageOrigin`: whether `url` is of the start page's origin.
NewWindowPlace placeOfNewWindow(
    NewWindowDestination destination, bool userInitiated, const QUrl &url, bool toStartPageOrigin);

// Where a popup of `size` goes, where the window system lets a window say:
// centred over its `opener` (the opener's frame), and moved as little as
// it takes to stay on the `screen` area free for windows (its top left
// corner on it when the popup is larger).
QPoint popupPosition(const QRect &opener, QSize size, const QRect &screen);

} // namespace halvorn
