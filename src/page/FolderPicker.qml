// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Qt.labs.folderlistmodel
import Halvorn.Browsing
import Halvorn.Ui

// Chooses a folder: the one shown, or a subfolder selected in it (the
// decision is FolderChoice's). Up and Down select, Enter or a double click
// goes into the selected folder, and with none selected chooses the one
// shown; Backspace or Alt+Up goes up. Qt Quick's own folder dialog could not
// choose a folder without subfolders, drew its surface with a shader and
// showed the path in capitals.
PageDialog {
    id: picker

    // Where it starts.
    property url folder
    readonly property url selectedFolder: choice.chosen

    title: "Choose a folder"
    acceptText: "Select folder"
    initialFocus: folders

    Component.onCompleted: choice.shown = folder

    FolderChoice {
        id: choice
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 8

        ToolButton {
            text: "↑"
            enabled: choice.canGoUp
            focusPolicy: Qt.TabFocus
            Accessible.name: "Up one folder"
            onClicked: choice.goUp()
        }

        Label {
            Layout.fillWidth: true
            text: choice.shownPath
            elide: Label.ElideLeft
        }
    }

    // The subfolders, as rows that only report their clicks: the picker
    // decides (as the colour dialog's swatches do). Its own keys, not a
    // list view's current item, move the selection: that would select a
    // folder by itself.
    Flickable {
        id: folders

        function selectStep(step) {
            if (rowItems.count === 0)
                return
            const at = listing.indexOf(choice.selected)
            const next = at < 0 ? (step > 0 ? 0 : rowItems.count - 1)
                : Math.max(0, Math.min(rowItems.count - 1, at + step))
            choice.selected = listing.get(next, "fileUrl")
            const row = rowItems.itemAt(next)
            // The row takes the keyboard, so that a screen reader says it.
            row.forceActiveFocus(Qt.OtherFocusReason)
            if (row.y < contentY)
                contentY = row.y
            else if (row.y + row.height > contentY + height)
                contentY = row.y + row.height - height
        }

        Layout.fillWidth: true
        Layout.preferredHeight: 240
        clip: true
        focus: true
        activeFocusOnTab: true
        Accessible.role: Accessible.List
        Accessible.name: "Folders"
        contentHeight: rows.height
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Keys.onDownPressed: selectStep(1)
        Keys.onUpPressed: selectStep(-1)
        Keys.onRightPressed: choice.enterSelected()
        Keys.onLeftPressed: choice.goUp()
        Keys.onPressed: event => {
            if (event.key === Qt.Key_Backspace || (event.key === Qt.Key_Up && (event.modifiers & Qt.AltModifier))) {
                choice.goUp()
                event.accepted = true
            }
        }
        // With a folder selected, Enter goes into it; with none, it goes on
        // to the dialog, which chooses the folder shown.
        Keys.onReturnPressed: event => event.accepted = choice.enterSelected()
        Keys.onEnterPressed: event => event.accepted = choice.enterSelected()

        Connections {
            target: listing
            function onFolderChanged() {
                folders.contentY = 0
            }
        }

        Column {
            id: rows

            width: folders.width

            Repeater {
                id: rowItems

                model: FolderListModel {
                    id: listing

                    folder: choice.shown
                    showFiles: false
                    showDotAndDotDot: false
                    sortCaseSensitive: false
                }

                // A row that goes with the keyboard hands it to the list.
                onItemRemoved: (index, row) => {
                    if (row.activeFocus)
                        folders.forceActiveFocus(Qt.OtherFocusReason)
                }
                onItemAdded: (index, row) => {
                    row.clicked.connect(() => choice.selected = row.fileUrl)
                    row.doubleClicked.connect(() => {
                        choice.selected = row.fileUrl
                        choice.enterSelected()
                    })
                    row.highlighted = Qt.binding(() => choice.selected.toString() === row.fileUrl.toString())
                }

                delegate: ItemDelegate {
                    id: row

                    required property string fileName
                    required property url fileUrl

                    width: row.parent ? row.parent.width : 0
                    text: fileName
                    // As the folder is named: Material's controls may capitalise.
                    font.capitalization: Font.MixedCase
                    focusPolicy: Qt.NoFocus
                    Accessible.role: Accessible.ListItem
                    Accessible.selected: row.highlighted
                }
            }
        }

        Label {
            // Over the view, not in its content, which is empty then.
            parent: folders
            anchors.centerIn: parent
            visible: rowItems.count === 0
            text: "No folders in here"
            color: Material.hintTextColor
        }
    }
}
