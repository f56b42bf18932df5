// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

import QtQuick
import QtQuick.Controls
import Halvorn.Browsing
import Halvorn.Engine

// Shows Halvorn's picker while the engine asks which screen or window the
// page may share; the bridge asks only for a page that the page-permission
// rule granted, and only one picker at a time. Share, Cancel, Esc or the
// picker closing otherwise answer the engine. Where nothing of the desktop
// can be shared, a notice says so in place of a picker.
Item {
    id: sharing

    required property QtWebEngineView view
    required property QtWebEngineScreenShare share

    function showPicker() {
        const share = sharing.share
        if (!share.asked)
            return
        const picker = pickerComponent.createObject(sharing, {
            site: SiteName.of(sharing.view.url),
            screens: share.screens,
            windows: share.windows
        })
        // Answered after the picker's own handlers have run: the answer
        // takes the engine's lists away from under its rows.
        picker.screenChosen.connect(row => Qt.callLater(() => share.shareScreen(row)))
        picker.windowChosen.connect(row => Qt.callLater(() => share.shareWindow(row)))
        picker.rejected.connect(() => Qt.callLater(() => share.refuse()))
        picker.closed.connect(() => {
            sharing.view.forceActiveFocus(Qt.PopupFocusReason)
            picker.destroy()
        })
        picker.open()
    }

    // The extras may be made after the engine asked.
    Component.onCompleted: {
        showPicker()
        tellUnavailable()
    }

    Connections {
        target: sharing.share
        function onAskedChanged() {
            sharing.showPicker()
        }
    }

    Component {
        id: pickerComponent

        ScreenSharePicker {}
    }

    function tellUnavailable() {
        if (!sharing.share.unavailableUntold)
            return
        sharing.share.unavailableTold()
        unavailableTimer.restart()
    }

    Connections {
        target: sharing.share
        function onUnavailableUntoldChanged() {
            sharing.tellUnavailable()
        }
    }

    // Over the page, as the full screen notice; said by screen readers as it
    // shows. It takes no focus: typing goes on in the page.
    Rectangle {
        id: unavailableNotice

        parent: sharing.parent
        z: 1
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: 24
        width: Math.min(unavailableText.implicitWidth, parent.width - 96) + 48
        height: unavailableText.implicitHeight + 24
        radius: 8
        color: Qt.rgba(0.13, 0.13, 0.13, 0.9)
        border.color: Qt.rgba(1, 1, 1, 0.25)
        visible: unavailableTimer.running
        Accessible.role: Accessible.AlertMessage
        Accessible.name: unavailableText.text

        Label {
            id: unavailableText
            anchors.centerIn: parent
            width: Math.min(implicitWidth, unavailableNotice.parent.width - 96)
            Accessible.ignored: true
            text: "Halvorn can't share your screen in a Wayland session, so the page's request was refused."
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: "white"
            font.pixelSize: 16
        }
    }

    Timer {
        id: unavailableTimer
        interval: 8000
    }
}
