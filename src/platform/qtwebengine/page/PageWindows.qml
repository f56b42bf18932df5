// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

import QtQuick
import QtWebEngine
import Halvorn

// The windows a page asks for: a popup keeps its opener; a link to the start
// page's origin opens another Halvorn window, any other site the user's
// browser. What the user did not ask for is refused: left unopened, the
// engine gives the page no window.
Item {
    id: windows

    required property WebEngineView view
    required property QtWebEnginePermissionBridge bridge

    // Windows without a parent item, kept from the garbage collector.
    property list<Window> halvornWindows

    Connections {
        target: windows.view

        function onNewWindowRequested(request) {
            switch (QtWebEngineNewWindows.placeOf(request)) {
            case QtWebEngineNewWindows.Popup: {
                // Made by name: a popup holds a view like this one, and a type
                // cannot contain itself.
                const popup = Qt.createComponent("PopupWindow.qml").createObject(windows.view, {
                    profile: windows.view.profile, requestedGeometry: request.requestedGeometry})
                popup.bridge = windows.bridge.bridgeForPopup(popup)
                request.openIn(popup.view)
                break
            }
            case QtWebEngineNewWindows.HalvornWindow: {
                const window = halvornWindow.createObject(null)
                windows.halvornWindows.push(window)
                window.closing.connect(() => {
                    windows.halvornWindows = Array.from(windows.halvornWindows).filter(w => w !== window)
                    window.destroy()
                })
                request.openIn(window.engineView())
                break
            }
            case QtWebEngineNewWindows.DefaultBrowser:
                QtWebEngineNewWindows.openInDefaultBrowser(request.requestedUrl)
                break
            }
        }
    }

    Component {
        id: halvornWindow
        HalvornWindow {}
    }
}
