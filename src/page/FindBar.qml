// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import QtWebEngine

// Find in page, at the bottom of the view: Enter finds the next match,
// Shift+Enter the previous one, Esc closes the bar and clears the highlights.
// Reopened, it keeps the last word, selected, and finds it again.
Rectangle {
    id: bar

    required property WebEngineView view
    property int matches: 0
    property int activeMatch: 0

    function open() {
        const reopened = !visible && field.text.length > 0
        visible = true
        field.forceActiveFocus(Qt.ShortcutFocusReason)
        field.selectAll()
        // Closing cleared the matches: the count must be the word's again.
        if (reopened)
            find(false)
    }

    function find(backward) {
        view.findText(field.text, backward ? WebEngineView.FindBackward : 0)
    }

    function close() {
        view.findText("")
        matches = 0
        activeMatch = 0
        // The field must lose focus itself: hidden with it, its cursor would
        // keep blinking, and the window redrawing, until the page is clicked.
        field.focus = false
        visible = false
        view.forceActiveFocus(Qt.ShortcutFocusReason)
    }

    visible: false
    anchors.left: parent.left
    anchors.right: parent.right
    anchors.bottom: parent.bottom
    implicitHeight: 56
    color: Material.dialogColor

    // The bar's shadow on the page above it.
    Rectangle {
        anchors.bottom: parent.top
        width: parent.width
        height: 6
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.2) }
        }
    }

    // Clicks on the bar stay off the page below it.
    MouseArea {
        anchors.fill: parent
    }

    Connections {
        target: bar.view
        function onFindTextFinished(result) {
            bar.matches = result.numberOfMatches
            bar.activeMatch = result.activeMatch
        }
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 8
        spacing: 8

        TextField {
            id: field

            Layout.fillWidth: true
            placeholderText: "Find in page"
            Accessible.name: placeholderText
            Accessible.ignored: !visible
            // Read out as the matches change, while the field has the keyboard.
            Accessible.description: matchCount.text
            onTextEdited: bar.find(false)
            Keys.onReturnPressed: event => bar.find(event.modifiers & Qt.ShiftModifier)
            Keys.onEnterPressed: event => bar.find(event.modifiers & Qt.ShiftModifier)
            Keys.onEscapePressed: bar.close()
        }

        Label {
            id: matchCount

            Accessible.ignored: true
            text: field.text.length > 0 ? bar.activeMatch + " of " + bar.matches : ""
            color: Material.secondaryTextColor
        }

        ToolButton {
            text: "▲"
            enabled: bar.matches > 0
            focusPolicy: Qt.TabFocus
            Accessible.name: "Previous match"
            Accessible.ignored: !visible
            onClicked: bar.find(true)
        }

        ToolButton {
            text: "▼"
            enabled: bar.matches > 0
            focusPolicy: Qt.TabFocus
            Accessible.name: "Next match"
            Accessible.ignored: !visible
            onClicked: bar.find(false)
        }

        ToolButton {
            text: "✕"
            focusPolicy: Qt.TabFocus
            Accessible.name: "Close find bar"
            Accessible.ignored: !visible
            onClicked: bar.close()
        }
    }
}
