// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

import QtQuick
import QtWebEngine
import Halvorn

// A popup that a page opened: a window of its own over a view on the same
// profile, sized as the page asked. It goes when the page closes it or the
// user does.
Window {
    id: popup

    required property WebEngineProfile profile
    property rect requestedGeometry
    property QtWebEnginePermissionBridge bridge
    readonly property WebEngineView view: page

    width: requestedGeometry.width > 0 ? requestedGeometry.width : 600
    height: requestedGeometry.height > 0 ? requestedGeometry.height : 600
    title: page.title
    visible: true

    onClosing: destroy()

    QtWebEngineView {
        id: page
        bridge: popup.bridge
        profile: popup.profile
        inPopup: true
        onWindowCloseRequested: popup.close()
    }
}
