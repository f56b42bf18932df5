// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtWebEngine
import Halvorn.Browsing
import Halvorn.Ui

// Saves the page as a PDF, the only printing that Qt 6.4's view offers: the
// name starts as the page's title, typed over at once; the folder is the one
// where file dialogs start, and can be changed.
PageDialog {
    id: dialog

    required property WebEngineView view
    // Follows the folder chooser below through the start folder.
    readonly property url folder: FileDialogFolder.start
    readonly property string path: PdfFile.path(folder, nameField.text)
    readonly property Component folderChooser: FolderPicker {
        Component.onCompleted: open()
        onAccepted: FileDialogFolder.folderChosen(selectedFolder)
        onClosed: destroy()
    }

    title: "Save page as PDF"
    acceptText: "Save"
    initialFocus: nameField

    onAccepted: {
        // Every argument given: Qt 6.8's compiled QML calls printToPdf with
        // the path alone such that the engine never writes the file.
        if (path.length > 0)
            view.printToPdf(path, WebEngineView.A4, WebEngineView.Portrait)
    }
    Component.onCompleted: open()
    onClosed: destroy()

    TextField {
        id: nameField

        Layout.fillWidth: true
        focus: true
        // Set once: a later folder must not take back what the user typed.
        Component.onCompleted: text = PdfFile.suggestedName(dialog.folder, dialog.view.title)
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
            text: "In " + PdfFile.folderName(dialog.folder)
            elide: Label.ElideMiddle
        }

        Button {
            text: "Change folder…"
            flat: true
            onClicked: dialog.folderChooser.createObject(dialog.view, {folder: dialog.folder})
        }
    }

    Label {
        Layout.fillWidth: true
        visible: PdfFile.exists(dialog.path)
        text: "A file of this name is there already: saving replaces it."
        wrapMode: Label.Wrap
    }
}
