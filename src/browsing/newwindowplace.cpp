// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "browsing/newwindowplace.h"

#include "browsing/externallink.h"

namespace halvorn {

NewWindowPlace placeOfNewWindow(
    NewWindowDestination destination, bool userInitiated, const QUrl &url, bool toStartPageOrigin)
{
    if (!userInitiated)
        return NewWindowPlace::Refused;
    // Not even a popup for another application's address: it would stay empty.
    if (!isLoadedByEngine(url)) {
        return externalLinkOf(url, userInitiated) == ExternalLink::askFirst ? NewWindowPlace::OtherApplication
                                                                            : NewWindowPlace::Refused;
    }
    // A popup may show another site (a sign-in page): it stays a window of
    // Halvorn's, so that it can talk back to its opener.
    if (destination == NewWindowDestination::popup)
        return NewWindowPlace::Popup;
    if (toStartPageOrigin)
        return NewWindowPlace::HalvornWindow;
    if (url.scheme() == u"https" || url.scheme() == u"http")
        return NewWindowPlace::DefaultBrowser;
    return NewWindowPlace::Refused;
}

QPoint popupPosition(const QRect &opener, QSize size, const QRect &screen)
{
    QRect placed(QPoint(), size);
    placed.moveCenter(opener.center());
    // The right and bottom edges first, so that a popup larger than the
    // screen keeps its top left corner on it.
    if (placed.right() > screen.right())
        placed.moveRight(screen.right());
    if (placed.bottom() > screen.bottom())
        placed.moveBottom(screen.bottom());
    if (placed.left() < screen.left())
        placed.moveLeft(screen.left());
    if (placed.top() < screen.top())
        placed.moveTop(screen.top());
    return placed.topLeft();
}

} // namespace halvorn
