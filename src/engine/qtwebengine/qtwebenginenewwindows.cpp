// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "engine/qtwebengine/qtwebenginenewwindows.h"

#include "base/origin.h"
#include "base/startpage.h"
#include "browsing/newwindowplace.h"

#include <QDesktopServices>
#include <QWebEngineNewWindowRequest>

namespace halvorn {
namespace {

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
    return NewWindowDestination::window;
}

} // namespace

QtWebEngineNewWindows::Place QtWebEngineNewWindows::placeOf(QObject *request) const
{
    const auto *newWindow = qobject_cast<QWebEngineNewWindowRequest *>(request);
    if (!newWindow)
        return Refused;
    const QUrl url = newWindow->requestedUrl();
    switch (placeOfNewWindow(destinationOf(newWindow->destination()), newWindow->isUserInitiated(), url,
        isSameOrigin(url.toString(QUrl::FullyEncoded), startPageUrl()))) {
    case NewWindowPlace::refused:
        return Refused;
    case NewWindowPlace::popup:
        return Popup;
    case NewWindowPlace::halvornWindow:
        return HalvornWindow;
    case NewWindowPlace::defaultBrowser:
        return DefaultBrowser;
    case NewWindowPlace::otherApplication:
        return OtherApplication;
    }
    return Refused;
}

void QtWebEngineNewWindows::openInDefaultBrowser(const QUrl &url) const
{
    QDesktopServices::openUrl(url);
}

} // namespace halvorn
