// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "browsing/newwindowplace.h"

namespace halvorn {

NewWindowPlace placeOfNewWindow(
    NewWindowDestination destination, bool userInitiated, const QUrl &url, bool toStartPageOrigin)
{
    if (!userInitiated)
        return NewWindowPlace::refused;
    // A popup may show another site (a sign-in page): it stays a window of
    // Halvorn's, so that it can talk back to its opener.
    if (destination == NewWindowDestination::popup)
        return NewWindowPlace::popup;
    if (toStartPageOrigin)
        return NewWindowPlace::halvornWindow;
    // Handed to the desktop, any other scheme could open a local file or
    // start another program.
    if (url.scheme() != u"https" && url.scheme() != u"http")
        return NewWindowPlace::refused;
    return NewWindowPlace::defaultBrowser;
}

} // namespace halvorn
