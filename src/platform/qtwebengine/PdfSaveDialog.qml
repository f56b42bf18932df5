// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import QtWebEngine
import Halvorn

// Saves the page as a PDF, the only printing that Qt 6.4's view offers: the
// name starts as the page's title, typed over at once; the folder is the one
// where file dialogs start, and can be changed.
PageDialog {
    id: dialog

    required property WebEngineView view
    property url folder: FileDialogFolder.start
    readonly property string path: QtWebEnginePdfFile.path(folder, nameField.text)

    title: "Save page as PDF"
    acceptText: "Save"
    initialFocus: nameField

    onAccepted: {
        if (path.length === 0)
            return
        FileDialogFolder.folderChosen(folder)
        view.printToPdf(path)
    }
    onClosed: destroy()

    TextField {
        id: nameField

        Layout.fillWidth: true
        text: QtWebEnginePdfFile.suggestedName(dialog.folder, dialog.view.title)
        selectByMouse: true
        Accessible.name: "File name"
        // Typing replaces the name but keeps ".pdf".
        onActiveFocusChanged: {
            if (activeFocus)
                select(0, text.toLowerCase().endsWith(".pdf") ? text.length - 4 : text.length)
        }
    }

    RowLayout {
        Layout.fillWidth: true

        Label {
            Layout.fillWidth: true
            text: "In " + decodeURIComponent(dialog.folder.toString().replace(/^file:\/\//, ""))
            elide: Label.ElideMiddle
        }

        Button {
            text: "Change folder…"
            flat: true
            onClicked: folderDialog.createObject(dialog.view).open()
        }
    }

    Label {
        Layout.fillWidth: true
        visible: QtWebEnginePdfFile.exists(dialog.path)
        text: "A file of this name is there already: saving replaces it."
        wrapMode: Label.Wrap
    }

    Component {
        id: folderDialog

        FolderDialog {
            currentFolder: dialog.folder
            onAccepted: {
                FileDialogFolder.folderChosen(selectedFolder)
                dialog.folder = selectedFolder
                destroy()
            }
            onRejected: destroy()
        }
    }
}
