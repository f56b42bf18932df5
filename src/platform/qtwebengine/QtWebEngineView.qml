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

    anchors.fill: parent

    onFeaturePermissionRequested: (securityOrigin, feature) => bridge.featurePermissionRequested(securityOrigin, feature)
    onFileSystemAccessRequested: request => bridge.fileSystemAccessRequested(request)
    onCertificateError: error => error.rejectCertificate()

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
    FindBar { id: findBar; view: view }
    CrashPage { view: view }
    WindowCloseGuard { view: view; dialogs: pageDialogs }

    Connections {
        target: view.bridge
        function onFeaturePermissionDecided(securityOrigin, feature, granted) {
            view.grantFeaturePermission(securityOrigin, feature, granted)
        }
    }
}
