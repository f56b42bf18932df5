// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

import QtQuick
import QtWebEngine
import Halvorn.Browsing
import Halvorn.Ui

// The keys that every browser window offers, and the mouse's back and forward
// buttons. The engine keeps the editing keys (copy, paste, undo...) for the
// page; these reach the window only when no dialog of Halvorn is open.
Item {
    id: keys

    required property WebEngineView view
    required property FindBar findBar
    required property FullScreenNotice fullScreen
    required property DownloadSnackbar snackbar
    required property LeavePrompt leavePrompt

    // A window's keys act only while it has the keyboard. On Qt 6.8 (not
    // 6.4) a window's shortcuts also answer in the popups it opened, and a key
    // that both the popup and its opener know is then ambiguous: neither acts.
    readonly property bool windowHasKeyboard: KeyboardWindow.window === Window.window

    anchors.fill: parent

    function print() {
        printDialog.createObject(keys, {view: keys.view})
    }

    Shortcut {
        sequences: ["F5", "Ctrl+R"]
        enabled: keys.windowHasKeyboard
        onActivated: {
            keys.leavePrompt.reloadStarted()
            keys.view.reload()
        }
    }

    Shortcut {
        sequences: ["Shift+F5", "Ctrl+Shift+R"]
        enabled: keys.windowHasKeyboard
        onActivated: {
            keys.leavePrompt.reloadStarted()
            keys.view.reloadAndBypassCache()
        }
    }

    Shortcut {
        sequence: "Alt+Left"
        enabled: keys.windowHasKeyboard
        onActivated: keys.view.goBack()
    }

    Shortcut {
        sequence: "Alt+Right"
        enabled: keys.windowHasKeyboard
        onActivated: keys.view.goForward()
    }

    Shortcut {
        sequences: ["Ctrl++", "Ctrl+="]
        enabled: keys.windowHasKeyboard
        onActivated: keys.view.zoomFactor = ZoomSteps.zoomedIn(keys.view.zoomFactor)
    }

    Shortcut {
        sequence: "Ctrl+-"
        enabled: keys.windowHasKeyboard
        onActivated: keys.view.zoomFactor = ZoomSteps.zoomedOut(keys.view.zoomFactor)
    }

    Shortcut {
        sequence: "Ctrl+0"
        enabled: keys.windowHasKeyboard
        onActivated: keys.view.zoomFactor = 1
    }

    // One Esc ends one thing (EscapeKey); with nothing to end it belongs to
    // the page.
    Shortcut {
        readonly property int ends: EscapeKey.ends(keys.fullScreen.fullScreen, keys.findBar.visible,
                                                   keys.view.loading)

        sequence: "Esc"
        enabled: keys.windowHasKeyboard && ends !== EscapeKey.Nothing
        onActivated: {
            switch (ends) {
            case EscapeKey.FullScreen:
                keys.fullScreen.leave()
                break
            case EscapeKey.FindBar:
                keys.findBar.close()
                break
            case EscapeKey.Load:
                keys.view.stop()
                break
            }
        }
    }

    Shortcut {
        sequence: "F11"
        enabled: keys.windowHasKeyboard
        onActivated: keys.fullScreen.toggle()
    }

    Shortcut {
        sequence: "Ctrl+F"
        enabled: keys.windowHasKeyboard
        onActivated: keys.findBar.open()
    }

    Shortcut {
        sequence: "Ctrl+P"
        enabled: keys.windowHasKeyboard
        onActivated: keys.print()
    }

    // As the window's close button: the page is asked first.
    Shortcut {
        sequences: ["Ctrl+W", "Ctrl+F4"]
        enabled: keys.windowHasKeyboard
        onActivated: keys.Window.window.close()
    }

    Connections {
        target: keys.view
        function onPrintRequested() {
            keys.print()
        }
        function onPdfPrintingFinished(filePath, success) {
            if (success)
                keys.snackbar.showSaved(filePath)
            else
                printFailure.createObject(keys, {title: "The page could not be saved as " + filePath})
        }
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.BackButton | Qt.ForwardButton
        onClicked: mouse => mouse.button === Qt.BackButton ? keys.view.goBack() : keys.view.goForward()
    }

    Component {
        id: printDialog

        PdfSaveDialog {}
    }

    Component {
        id: printFailure

        PageDialog {
            rejectText: ""
            Component.onCompleted: open()
            onClosed: destroy()
        }
    }
}
