// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

import QtQuick
import QtQuick.Controls.Material
import QtWebEngine
import Halvorn.Engine

// Full screen, the page's (requestFullscreen) or the user's (F11): the
// window fills the screen, the host's bar goes, and for a moment a notice
// says how to leave, so that a page cannot pose as the desktop. Esc (see
// BrowserKeys.qml) leaves either, as does the page its own.
Rectangle {
    id: notice

    required property WebEngineView view
    // Null for a popup, whose window is all there is.
    property QtWebEnginePermissionBridge host
    property int restoredVisibility: Window.Windowed
    // F11's full screen, which the page did not ask for.
    property bool byKey: false
    readonly property bool fullScreen: view.isFullScreen || byKey

    function leave() {
        byKey = false
        if (view.isFullScreen)
            view.triggerWebAction(WebEngineView.ExitFullScreen)
    }

    function toggle() {
        if (fullScreen)
            leave()
        else
            byKey = true
    }

    anchors.horizontalCenter: parent.horizontalCenter
    anchors.top: parent.top
    anchors.topMargin: 24
    width: text.implicitWidth + 48
    height: text.implicitHeight + 24
    radius: 8
    color: Qt.rgba(0.13, 0.13, 0.13, 0.9)
    border.color: Qt.rgba(1, 1, 1, 0.25)
    visible: hideTimer.running
    // Said as it shows: the way out of full screen.
    Accessible.role: Accessible.AlertMessage
    Accessible.name: text.text

    onFullScreenChanged: {
        const window = notice.view.Window.window
        if (fullScreen) {
            restoredVisibility = window.visibility === Window.FullScreen ? Window.Windowed : window.visibility
            window.visibility = Window.FullScreen
            hideTimer.restart()
        } else {
            window.visibility = restoredVisibility
            hideTimer.stop()
        }
        if (host)
            host.setFullScreen(fullScreen)
    }

    Label {
        id: text
        anchors.centerIn: parent
        Accessible.ignored: true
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
    }
}
