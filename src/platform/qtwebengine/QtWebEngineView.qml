// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

import QtQuick
import QtQuick.Dialogs
import QtWebEngine
import Halvorn

// Qt WebEngine's view as the desktop web view implementation drives it: every
// permission request goes to the bridge, and only the bridge's decisions come
// back. The page's file dialogs are shown here; its other dialogs, its menu,
// the browser keys and the crash page each have their own file.
WebEngineView {
    id: view

    required property QtWebEnginePermissionBridge bridge
    // False when the profile could not be saved and the view runs off the record.
    property bool profileKept: true

    // A popup's view: its window is all it has, and the page that opened it
    // keeps its downloads.
    property bool inPopup: false

    anchors.fill: parent

    onFeaturePermissionRequested: (securityOrigin, feature) => bridge.featurePermissionRequested(securityOrigin, feature)
    onFileSystemAccessRequested: request => bridge.fileSystemAccessRequested(request)
    onCertificateError: error => error.rejectCertificate()
    onLoadingChanged: loading => loadRetry.follow(loading)

    LoadRetry {
        id: loadRetry
        onReloadRequested: view.reload()
    }

    ProfileNotice {
        // Above the engine's own render item, made after this one.
        z: 1
        visible: !view.profileKept
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
    }

    // Copy buttons work with a user gesture; pages still cannot read the
    // clipboard (javascriptCanPaste stays off).
    settings.javascriptCanAccessClipboard: true

    PageWindows { view: view; bridge: view.bridge }
    DownloadSnackbar { view: view; takesOrphans: !view.inPopup }
    FullScreenNotice { view: view; host: view.inPopup ? null : view.bridge }

    // Answering the engine's own file dialog after a File System Access picker
    // (showOpenFilePicker, showSaveFilePicker, showDirectoryPicker) crashes the
    // whole process, open or cancel alike: that dialog answers the engine's
    // picker without holding on to it, and the answer frees it mid-call.
    // Answered through the request, which holds on to it while it answers,
    // the same pickers work; so every file dialog of a page is shown here.
    onFileDialogRequested: request => {
        request.accepted = true
        if (request.mode === FileDialogRequest.FileModeUploadFolder)
            folderDialog.createObject(view, {request}).open()
        else
            fileDialog.createObject(view, {request, nameFilters: QtWebEnginePageFileTypes.nameFilters(request.acceptedMimeTypes)}).open()
    }

    Component {
        id: fileDialog

        FileDialog {
            required property FileDialogRequest request

            currentFolder: FileDialogFolder.start

            fileMode: request.mode === FileDialogRequest.FileModeSave ? FileDialog.SaveFile
                : request.mode === FileDialogRequest.FileModeOpenMultiple ? FileDialog.OpenFiles
                : FileDialog.OpenFile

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

        FolderDialog {
            required property FileDialogRequest request

            currentFolder: FileDialogFolder.start

            onAccepted: {
                FileDialogFolder.folderChosen(selectedFolder)
                request.dialogAccept([String(selectedFolder)])
                destroy()
            }
            onRejected: {
                request.dialogReject()
                destroy()
            }
        }
    }

    PageDialogs { id: pageDialogs; view: view }
    ContextMenu { view: view }
    BrowserKeys { view: view; findBar: findBar }
    FindBar {
        id: findBar
        // Like the profile notice: the engine's render item would cover it.
        z: 1
        view: view
    }
    CrashPage { view: view }
    WindowCloseGuard { view: view; dialogs: pageDialogs }

    Connections {
        target: view.bridge
        function onFeaturePermissionDecided(securityOrigin, feature, granted) {
            view.grantFeaturePermission(securityOrigin, feature, granted)
        }
    }
}
