// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

import QtQuick
import QtQuick.Controls.Material
import QtWebEngine
import Halvorn

// A page's full screen: the window fills the screen while the view does,
// the host's bar goes, and for a moment a notice says how to leave, so that
// a page cannot pose as the desktop. Esc leaves, as does the page itself.
Rectangle {
    id: notice

    required property WebEngineView view
    // Null for a popup, whose window is all there is.
    property QtWebEnginePermissionBridge host
    property int restoredVisibility: Window.Windowed

    anchors.horizontalCenter: parent.horizontalCenter
    anchors.top: parent.top
    anchors.topMargin: 24
    width: text.implicitWidth + 48
    height: text.implicitHeight + 24
    radius: 8
    color: Qt.rgba(0.13, 0.13, 0.13, 0.9)
    border.color: Qt.rgba(1, 1, 1, 0.25)
    visible: hideTimer.running

    Label {
        id: text
        anchors.centerIn: parent
        text: "Press Esc to exit full screen"
        color: "white"
        font.pixelSize: 16
    }

    Timer {
        id: hideTimer
        interval: 4000
    }

    Connections {
        target: notice.view

        function onFullScreenRequested(request) {
            request.accept()
        }

        function onIsFullScreenChanged() {
            const window = notice.view.Window.window
            if (notice.view.isFullScreen) {
                notice.restoredVisibility = window.visibility
                window.visibility = Window.FullScreen
                hideTimer.restart()
            } else {
                window.visibility = notice.restoredVisibility
                hideTimer.stop()
            }
            if (notice.host)
                notice.host.setFullScreen(notice.view.isFullScreen)
        }
    }

    Shortcut {
        sequence: "Esc"
        enabled: notice.view.isFullScreen
        onActivated: notice.view.triggerWebAction(WebEngineView.ExitFullScreen)
    }
}
