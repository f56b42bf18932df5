// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Halvorn.Browsing
import Halvorn.Ui

// Asks which screen or window a page may share: the screens, then the
// windows, by name, as the engine lists them (the lists may change while it
// shows). The first is selected at once; Up and Down select, Enter or a
// double click shares, Esc cancels (the decisions are ScreenShareChoice's).
PageDialog {
    id: picker

    // The engine's lists, models whose display role names each source.
    property var screens
    property var windows
    // Who asks, as the user knows the page: its host.
    property string site

    signal screenChosen(int row)
    signal windowChosen(int row)

    title: "Share your screen"
    acceptText: "Share"
    acceptEnabled: choice.canShare
    initialFocus: sources

    onAccepted: {
        if (choice.selectedIsWindow)
            windowChosen(choice.selectedRow)
        else
            screenChosen(choice.selectedRow)
    }

    // A row that goes with the keyboard hands it to the list.
    function handBack(row) {
        if (row.activeFocus)
            sources.forceActiveFocus(Qt.OtherFocusReason)
    }

    // A row reports its clicks; the choice decides what is selected.
    function follow(row, isWindow) {
        // The row's index follows the list as it changes.
        const position = () => isWindow ? choice.screenCount + row.index : row.index
        row.clicked.connect(() => choice.select(position()))
        row.doubleClicked.connect(() => {
            choice.select(position())
            picker.accept()
        })
        row.highlighted = Qt.binding(() => choice.selected === position())
    }

    Component {
        id: sourceRow

        ItemDelegate {
            id: row

            required property int index
            // Its roles; a button's own "display" is something else.
            required property var model

            width: row.parent ? row.parent.width : 0
            text: row.model.display
            // As the source is named: Material's controls may capitalise.
            font.capitalization: Font.MixedCase
            focusPolicy: Qt.NoFocus
            Accessible.role: Accessible.ListItem
            Accessible.selected: row.highlighted
        }
    }

    ScreenShareChoice {
        id: choice

        screenCount: screenRows.count
        windowCount: windowRows.count
    }

    Label {
        Layout.fillWidth: true
        text: picker.site + " wants to see the contents of your screen. Choose what to share."
        wrapMode: Label.Wrap
    }

    // The sources, as rows that only report their clicks: the choice keeps
    // the selection, so that a list that changes keeps it on a source.
    Flickable {
        id: sources

        // The selected row takes the keyboard as the arrows select it, so
        // that a screen reader says which source is selected.
        function keepSelectedInView() {
            const row = choice.selected < 0 ? null
                : choice.selectedIsWindow ? windowRows.itemAt(choice.selectedRow)
                : screenRows.itemAt(choice.selectedRow)
            if (!row)
                return
            row.forceActiveFocus(Qt.OtherFocusReason)
            const y = row.mapToItem(rows, 0, 0).y
            if (y < contentY)
                contentY = y
            else if (y + row.height > contentY + height)
                contentY = y + row.height - height
        }

        Layout.fillWidth: true
        Layout.preferredHeight: 240
        clip: true
        focus: true
        activeFocusOnTab: true
        Accessible.role: Accessible.List
        Accessible.name: "Screens and windows"
        contentHeight: rows.height
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Keys.onDownPressed: {
            choice.step(1)
            keepSelectedInView()
        }
        Keys.onUpPressed: {
            choice.step(-1)
            keepSelectedInView()
        }

        Column {
            id: rows

            width: sources.width

            Label {
                leftPadding: 16
                topPadding: 8
                bottomPadding: 4
                text: "Screens"
                visible: screenRows.count > 0
                color: Material.hintTextColor
                Accessible.role: Accessible.Heading
            }

            Repeater {
                id: screenRows

                model: picker.screens
                delegate: sourceRow

                onItemRemoved: (index, row) => picker.handBack(row)
                onItemAdded: (index, row) => picker.follow(row, false)
            }

            Label {
                leftPadding: 16
                topPadding: 8
                bottomPadding: 4
                text: "Windows"
                visible: windowRows.count > 0
                color: Material.hintTextColor
                Accessible.role: Accessible.Heading
            }

            Repeater {
                id: windowRows

                model: picker.windows
                delegate: sourceRow

                onItemRemoved: (index, row) => picker.handBack(row)
                onItemAdded: (index, row) => picker.follow(row, true)
            }
        }

        Label {
            // Over the view, not in its content, which is empty then.
            parent: sources
            anchors.centerIn: parent
            visible: screenRows.count + windowRows.count === 0
            text: "Nothing to share"
            color: Material.hintTextColor
        }
    }
}
