// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "engine/qtwebengine/qtwebenginenewwindows.h"

#include "base/origin.h"
#include "base/startpage.h"

#include <QDesktopServices>
#include <QWebEngineNewWindowRequest>

namespace halvorn {
namespace {

// Decides where a page's request for a new window goes, by reducing the engine's request to plain
// values for placeOfNewWindow(), and hands addresses to the desktop on demand.
NewWindowDestination destinationOf(QWebEngineNewWindowRequest::DestinationType destination)
{
    switch (destination) {
    case QWebEngineNewWindowRequest::InNewWindow:
        return NewWindowDestination::window;
    case QWebEngineNewWindowRequest::InNewTab:
        return NewWindowDestination::tab;
    case QWebEngineNewWindowRequest::InNewBackgroundTab:
        return NewWindowDestination::backgroundTab;
    case QWebEngineNewWindowRequest::InNewDialog:
        return NewWindowDestination::popup;
    }
    // A destination outside the four cases is treated as an ordinary window.
    return NewWindowDestination::window;
}

} // namespace

NewWindowPlace QtWebEngineNewWindows::placeOf(QObject *request) const
{
    const auto *newWindow = qobject_cast<QWebEngineNewWindowRequest *>(request);
    // qobject_cast gives null for a null request as well as for an object of another type, so both
    // are refused.
    if (!newWindow)
        return NewWindowPlace::Refused;
    const QUrl url = newWindow->requestedUrl();
    // The last argument tells whether the requested address has the start page's origin.
    return placeOfNewWindow(destinationOf(newWindow->destination()), newWindow->isUserInitiated(), url,
        isSameOrigin(url.toString(QUrl::FullyEncoded), startPageUrl()));
}

void QtWebEngineNewWindows::openInDefaultBrowser(const QUrl &url) const
{
    QDesktopServices::openUrl(url);
}

} // namespace halvorn
