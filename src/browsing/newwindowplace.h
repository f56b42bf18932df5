// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace halvorn {

// Where a page wants its new window: a popup with window features, or a tab
// or window of a browser's own (target=_blank, middle click, the menu).
enum class NewWindowDestination {
    tab,
    backgroundTab,
    window,
    popup,
};

namespace newwindow {
Q_NAMESPACE
QML_NAMED_ELEMENT(NewWindowPlace)

// Where a window that a page asks for ends up; QML reads it as
// NewWindowPlace too, and opens the window there.
enum class NewWindowPlace {
    Refused, // not asked for by the user: scripts cannot open windows by themselves
    Popup, // a window of its own that keeps `window.opener`
    HalvornWindow, // another Halvorn window, for the start page's origin
    DefaultBrowser, // Halvorn shows one service; other sites open in the user's browser
    OtherApplication, // another scheme (mailto:), once the user agrees (browsing/externallink.h)
};
Q_ENUM_NS(NewWindowPlace)

} // namespace newwindow

using newwindow::NewWindowPlace;

// `toStartPageOrigin`: whether `url` is of the start page's origin.
NewWindowPlace placeOfNewWindow(
    NewWindowDestination destination, bool userInitiated, const QUrl &url, bool toStartPageOrigin);

// Where a popup of `size` goes, where the window system lets a window say:
// centred over its `opener` (the opener's frame), and moved as little as
// it takes to stay on the `screen` area free for windows (its top left
// corner on it when the popup is larger).
QPoint popupPosition(const QRect &opener, QSize size, const QRect &screen);

} // namespace halvorn
