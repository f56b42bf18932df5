// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import QtWebEngine
import Halvorn.Browsing
import Halvorn.Engine
import Halvorn.Ui

// The view's latest download, in a Material snackbar at the bottom of the
// window: its name and progress with Cancel while it runs, Open and Show in
// folder once it is saved, and why when it failed. A file that Halvorn saved
// from the page itself (its PDF) shows here too, with Open. A focus scope, so
// that it knows when one of its actions has the keyboard: it stays while one
// does.
FocusScope {
    id: snackbar

    required property WebEngineView view
    // The view whose page starts a download, or, for one whose view is gone,
    // the window's own.
    property bool takesOrphans: true
    property WebEngineDownloadRequest download: null
    // The path of a file saved from the page, shown while no download is.
    property string savedFile: ""
    readonly property string path: download ? download.downloadDirectory + "/" + download.downloadFileName : savedFile
    readonly property int stage: download === null ? DownloadMessage.NoDownload
        : QtWebEngineDownloads.stageOf(download.isFinished, download.state)
    readonly property bool running: stage === DownloadMessage.Running
    readonly property bool saved: stage === DownloadMessage.Saved

    anchors.horizontalCenter: parent.horizontalCenter
    anchors.bottom: parent.bottom
    anchors.bottomMargin: 16
    width: Math.min(parent.width - 32, 600)
    height: 64
    visible: download !== null || savedFile.length > 0
    Accessible.role: Accessible.Grouping
    Accessible.name: message.text

    // What a screen reader announces: an alert that comes on showing as the
    // download starts, and another as it ends (saved, cancelled, failed), so
    // that the outcome is said too and not only the name's change.
    Item {
        anchors.fill: parent
        visible: snackbar.running
        Accessible.role: Accessible.AlertMessage
        Accessible.name: message.text
    }

    Item {
        anchors.fill: parent
        visible: !snackbar.running
        Accessible.role: Accessible.AlertMessage
        Accessible.name: message.text
    }

    function showSaved(filePath) {
        download = null
        savedFile = filePath
        dismissTimer.restart()
    }

    Connections {
        target: snackbar.view.profile

        function onDownloadRequested(download) {
            if (!DownloadOwner.takes(DownloadOwner.sourceOf(download.view, snackbar.view), snackbar.takesOrphans))
                return
            if (QtWebEngineDownloads.save(download)) {
                snackbar.savedFile = ""
                snackbar.download = download
                dismissTimer.stop()
            }
        }
    }

    Connections {
        target: snackbar.download

        function onIsFinishedChanged() {
            dismissTimer.restart()
        }
    }

    // Its actions one key away from the page, rather than behind every one
    // of the page's controls.
    Shortcut {
        sequence: "F6"
        // Only in its own window: see BrowserKeys.
        enabled: snackbar.visible && KeyboardWindow.window === snackbar.Window.window
        onActivated: {
            for (const action of [cancelAction, openAction, folderAction]) {
                if (action.visible) {
                    action.forceActiveFocus(Qt.ShortcutFocusReason)
                    return
                }
            }
        }
    }

    Timer {
        id: dismissTimer
        interval: 10000
        onTriggered: {
            if (snackbar.activeFocus) {
                restart()
                return
            }
            snackbar.download = null
            snackbar.savedFile = ""
        }
    }

    // Material draws its elevation with a shader; these borders draw a
    // shadow on every scene graph.
    Rectangle {
        anchors.fill: background
        anchors.margins: -2
        anchors.topMargin: -1
        radius: 6
        color: "transparent"
        border.color: Qt.rgba(0, 0, 0, 0.12)
        border.width: 2
    }

    Rectangle {
        id: background
        anchors.fill: parent
        radius: 4
        color: "#323232"

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 8
            spacing: 8

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 6

                Label {
                    id: message

                    objectName: "downloadMessage"
                    Accessible.ignored: true
                    Layout.fillWidth: true
                    elide: Text.ElideMiddle
                    color: "white"
                    font.pixelSize: 14
                    text: DownloadMessage.text(snackbar.stage, snackbar.download?.downloadFileName ?? "",
                                               snackbar.download?.interruptReasonString ?? "", snackbar.savedFile)
                }

                Rectangle {
                    visible: snackbar.running
                    Layout.fillWidth: true
                    height: 4
                    color: Qt.rgba(1, 1, 1, 0.2)

                    Rectangle {
                        height: parent.height
                        color: "#80cbc4"
                        // Qt 6.4's type descriptions do not declare the byte
                        // counts' type (qlonglong), so qmllint cannot check them.
                        // qmllint disable type
                        width: snackbar.download && snackbar.download.totalBytes > 0
                            ? parent.width * snackbar.download.receivedBytes / snackbar.download.totalBytes
                            : parent.width / 3
                        // qmllint enable type
                    }
                }
            }

            SnackbarAction {
                id: cancelAction
                text: "Cancel"
                visible: snackbar.running
                onClicked: snackbar.download.cancel()
            }
            SnackbarAction {
                id: openAction
                text: "Open"
                visible: snackbar.saved || snackbar.savedFile.length > 0
                onClicked: QtWebEngineDownloads.open(snackbar.path)
            }
            SnackbarAction {
                id: folderAction
                text: "Show in folder"
                visible: snackbar.saved
                onClicked: QtWebEngineDownloads.showInFolder(snackbar.path)
            }
        }
    }

    component SnackbarAction: AbstractButton {
        id: action
        objectName: text
        // Out of screen readers' way while it does not show.
        Accessible.ignored: !visible
        implicitWidth: contentItem.implicitWidth + 16
        implicitHeight: 36
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()

        FocusRing {}

        contentItem: Label {
            Accessible.ignored: true
            text: action.text
            color: "#80cbc4"
            font.pixelSize: 14
            font.weight: Font.Medium
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: 4
            color: action.down ? Qt.rgba(1, 1, 1, 0.16) : action.hovered ? Qt.rgba(1, 1, 1, 0.08) : "transparent"
        }
    }
}
