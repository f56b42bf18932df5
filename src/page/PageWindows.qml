// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

import QtQuick
import QtWebEngine
import Halvorn.Browsing
import Halvorn.Engine

// The windows a page asks for: a popup keeps its opener; a link to the start
// page's origin opens another Halvorn window, any other site the user's
// browser, another application's address only once the user agrees. What
// the user did not ask for is refused: left unopened, the engine gives the
// page no window. The window owner makes and keeps them.
Item {
    id: windows

    required property WebEngineView view
    required property QtWebEnginePermissionBridge bridge
    required property ExternalLinks externalLinks

    Connections {
        target: windows.view

        function onNewWindowRequested(request) {
            switch (QtWebEngineNewWindows.placeOf(request)) {
            case NewWindowPlace.Popup: {
                const popup = QtWebEngineWindows.openPopupWindow(Qt.resolvedUrl("PopupWindow.qml"),
                    {profile: windows.view.profile}, request.requestedGeometry, windows.Window.window)
                if (popup) {
                    popup.bridge = windows.bridge.bridgeForPopup(popup.view)
                    request.openIn(popup.view)
                }
                break
            }
            case NewWindowPlace.HalvornWindow: {
                const view = QtWebEngineWindows.openScreenWindow()
                if (view)
                    request.openIn(view)
                break
            }
            case NewWindowPlace.DefaultBrowser:
                QtWebEngineNewWindows.openInDefaultBrowser(request.requestedUrl)
                break
            case NewWindowPlace.OtherApplication:
                windows.externalLinks.ask(request.requestedUrl)
                break
            }
        }
    }
}
