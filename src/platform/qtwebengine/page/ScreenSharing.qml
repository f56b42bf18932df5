// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

import QtQuick
import Halvorn

// Shows Halvorn's picker while the engine asks which screen or window the
// page may share; the bridge asks only for a page that the page-permission
// rule granted, and only one picker at a time. Share, Cancel, Esc or the
// picker closing otherwise answer the engine.
Item {
    id: sharing

    required property QtWebEngineView view
    required property QtWebEngineScreenShare share

    function showPicker() {
        const share = sharing.share
        if (!share.asked)
            return
        const address = String(sharing.view.url)
        const picker = pickerComponent.createObject(sharing, {
            site: address.length > 0 ? new URL(address).host : "",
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
    Component.onCompleted: showPicker()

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
}
