// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

import QtQuick
import QtQuick.Controls

// Tells the user, over the page, that this run keeps nothing. Plain items, so
// that it shows on every scene graph.
Rectangle {
    id: notice

    // Whether its window has been active.
    property bool windowWasActive: false

    implicitHeight: row.implicitHeight + 24
    color: "#323232"
    Accessible.ignored: true
    Window.onActiveChanged: windowWasActive = windowWasActive || Window.active
    Component.onCompleted: windowWasActive = Window.active

    // What a screen reader announces. It comes on once the user is at the
    // window: an alert that is there before would never be announced.
    Item {
        anchors.fill: parent
        visible: notice.windowWasActive
        Accessible.role: Accessible.AlertMessage
        Accessible.name: message.text
    }

    Row {
        id: row

        anchors.verticalCenter: parent.verticalCenter
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 16
        anchors.rightMargin: 8
        spacing: 16

        Text {
            id: message

            Accessible.ignored: true
            width: row.width - dismiss.width - row.spacing
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Halvorn cannot save its profile: sign-ins will not be kept.")
            color: "white"
            font.pixelSize: 14
            wrapMode: Text.Wrap
        }

        // A button, so that clicks, Space, Enter and screen readers all
        // dismiss it the one way.
        AbstractButton {
            id: dismiss

            anchors.verticalCenter: parent.verticalCenter
            padding: 8
            text: qsTr("Dismiss")
            focusPolicy: Qt.TabFocus
            Accessible.ignored: !visible
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: notice.visible = false

            contentItem: Text {
                text: dismiss.text
                color: "#bb86fc"
                font.pixelSize: 14
                font.bold: true
                font.capitalization: Font.AllUppercase
            }

            HoverHandler {
                cursorShape: Qt.PointingHandCursor
            }

            FocusRing {}
        }
    }
}
