// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "browsing/newwindowplace.h"

#include "browsing/externallink.h"

namespace halvorn {

NewWindowPlace placeOfNewWindow(
    NewWindowDestination destination, bool userInitiated, const QUrl &url, bool toStartPageOrigin)
{
    if (!userInitiated)
        return NewWindowPlace::refused;
    // Not even a popup for another application's address: it would stay empty.
    if (!isLoadedByEngine(url)) {
        return externalLinkOf(url, userInitiated) == ExternalLink::askFirst ? NewWindowPlace::otherApplication
                                                                            : NewWindowPlace::refused;
    }
    // A popup may show another site (a sign-in page): it stays a window of
    // Halvorn's, so that it can talk back to its opener.
    if (destination == NewWindowDestination::popup)
        return NewWindowPlace::popup;
    if (toStartPageOrigin)
        return NewWindowPlace::halvornWindow;
    if (url.scheme() == u"https" || url.scheme() == u"http")
        return NewWindowPlace::defaultBrowser;
    return NewWindowPlace::refused;
}

} // namespace halvorn
