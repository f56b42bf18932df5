// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtWebEngine
import Halvorn.Browsing
import Halvorn.Engine

// What a page may ask of the window besides its permissions: new windows,
// downloads, full screen, file and script dialogs, the menu, the keys, the
// find bar, the crash page and the screen share picker. Making all this (and
// loading Qt Quick Dialogs) takes the main thread about 30 ms, which the
// engine needs to start the page; so the view makes it after the page is on
// its way. Until it is made, a few hundred milliseconds at most, the engine
// answers by itself: its own script dialogs, and no new windows; a screen
// share request waits for the picker.
Item {
    id: extras

    // Set by the view when it loads this; the loader cannot pass required
    // properties.
    property QtWebEngineView view
    property QtWebEnginePermissionBridge bridge
    property bool inPopup: false

    // The keyboard the rest of Halvorn lets go goes to the page (PageFocus).
    function pageTakesFreeFocus() {
        const window = extras.Window.window
        const holder = window?.activeFocusItem ?? null
        if (PageFocus.takesFreeFocus(window?.active ?? false, holder, holder?.visible ?? false,
                                     window?.contentItem ?? null, extras.Overlay.overlay))
            extras.view.forceActiveFocus(Qt.OtherFocusReason)
    }

    Component.onCompleted: pageTakesFreeFocus()

    Connections {
        target: extras.Window.window
        function onActiveChanged() {
            extras.pageTakesFreeFocus()
        }
        function onActiveFocusItemChanged() {
            focusLater.restart()
        }
    }

    // Not while the focus is still moving.
    Timer {
        id: focusLater
        interval: 0
        onTriggered: extras.pageTakesFreeFocus()
    }

    ExternalLinks { id: externalLinks; view: extras.view }
    PageWindows { view: extras.view; bridge: extras.bridge; externalLinks: externalLinks }
    DownloadSnackbar { id: snackbar; view: extras.view; takesOrphans: !extras.inPopup }
    FullScreenNotice { id: fullScreen; view: extras.view; host: extras.inPopup ? null : extras.bridge }

    // Answering the engine's own file dialog after a File System Access picker
    // (showOpenFilePicker, showSaveFilePicker, showDirectoryPicker) crashes the
    // whole process, open or cancel alike: that dialog answers the engine's
    // picker without holding on to it, and the answer frees it mid-call.
    // Answered through the request, which holds on to it while it answers,
    // the same pickers work; so every file dialog of a page is shown here.
    Connections {
        target: extras.view
        function onFileDialogRequested(request) {
            request.accepted = true
            if (request.mode === FileDialogRequest.FileModeUploadFolder)
                folderDialog.createObject(extras, {request})
            else
                fileDialog.createObject(extras, {request, nameFilters: PageFileTypes.nameFilters(request.acceptedMimeTypes)})
        }
    }

    Component {
        id: fileDialog

        FileDialog {
            required property FileDialogRequest request

            currentFolder: FileDialogFolder.start

            fileMode: request.mode === FileDialogRequest.FileModeSave ? FileDialog.SaveFile
                : request.mode === FileDialogRequest.FileModeOpenMultiple ? FileDialog.OpenFiles
                : FileDialog.OpenFile

            Component.onCompleted: open()
            onAccepted: {
                FileDialogFolder.filesChosen(selectedFiles)
                request.dialogAccept(Array.from(selectedFiles, String))
                destroy()
            }
            onRejected: {
                request.dialogReject()
                destroy()
            }
        }
    }

    Component {
        id: folderDialog

        FolderPicker {
            required property FileDialogRequest request

            folder: FileDialogFolder.start

            Component.onCompleted: open()
            onAccepted: {
                FileDialogFolder.folderChosen(selectedFolder)
                request.dialogAccept([String(selectedFolder)])
            }
            onRejected: request.dialogReject()
            onClosed: destroy()
        }
    }

    // Reloads that Halvorn starts ask "Reload site?" rather than "Leave app?".
    LeavePrompt { id: leavePrompt }

    PageDialogs { id: pageDialogs; view: extras.view; leavePrompt: leavePrompt }
    ContextMenu {
        view: extras.view
        onChosen: action => {
            if (action === ContextMenuRows.Reload)
                leavePrompt.reloadStarted()
        }
    }
    BrowserKeys {
        view: extras.view
        findBar: findBar
        fullScreen: fullScreen
        snackbar: snackbar
        leavePrompt: leavePrompt
    }
    FindBar { id: findBar; view: extras.view }
    ScreenShare { view: extras.view; share: extras.bridge.screenShare }
    CrashPage { view: extras.view }
    CloseConsent { view: extras.view; dialogs: pageDialogs }

    // The last stop of the window's Tab order, passed at once. Tab from the
    // page's last control (Shift+Tab from its first) reaches Halvorn's own
    // controls that show, then this, and goes on round to the page, whose
    // first (or last) control then takes the keyboard, as in a browser.
    // Without it, with nothing else to Tab to, the keyboard would stay on
    // the page's body with nothing focused.
    Control {
        focusPolicy: Qt.TabFocus
        Accessible.ignored: true
        onActiveFocusChanged: {
            if (!activeFocus)
                return
            const forward = focusReason !== Qt.BacktabFocusReason
            nextItemInFocusChain(forward).forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
        }
    }
}
