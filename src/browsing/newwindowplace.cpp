// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "browsing/newwindowplace.h"

#include "base/startpage.h"
#include "permissions/webpermission.h"

#include <QDesktopServices>

namespace halvorn {

NewWindowPlace placeOfNewWindow(
    QWebEngineNewWindowRequest::DestinationType destination, bool userInitiated, const QUrl &url, const QUrl &startPage)
{
    if (!userInitiated)
        return NewWindowPlace::refused;
    // A popup may show another site (a sign-in page): it stays a window of
    // Halvorn's, so that it can talk back to its opener.
    if (destination == QWebEngineNewWindowRequest::InNewDialog)
        return NewWindowPlace::popup;
    if (isSameOrigin(url.toString(QUrl::FullyEncoded), startPage))
        return NewWindowPlace::halvornWindow;
    // Handed to the desktop, any other scheme could open a local file or
    // start another program.
    if (url.scheme() != u"https" && url.scheme() != u"http")
        return NewWindowPlace::refused;
    return NewWindowPlace::defaultBrowser;
}

QtWebEngineNewWindows::Place QtWebEngineNewWindows::placeOf(QObject *request) const
{
    const auto *newWindow = qobject_cast<QWebEngineNewWindowRequest *>(request);
    if (!newWindow)
        return Refused;
    switch (placeOfNewWindow(
        newWindow->destination(), newWindow->isUserInitiated(), newWindow->requestedUrl(), startPageUrl())) {
    case NewWindowPlace::refused:
        return Refused;
    case NewWindowPlace::popup:
        return Popup;
    case NewWindowPlace::halvornWindow:
        return HalvornWindow;
    case NewWindowPlace::defaultBrowser:
        return DefaultBrowser;
    }
    return Refused;
}

void QtWebEngineNewWindows::openInDefaultBrowser(const QUrl &url) const
{
    QDesktopServices::openUrl(url);
}

} // namespace halvorn
