// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

import QtQuick

// Tells the user, over the page, that this run keeps nothing. Plain items, so
// that it shows on every scene graph.
Rectangle {
    id: notice

    implicitHeight: row.implicitHeight + 24
    color: "#323232"

    Row {
        id: row

        anchors.verticalCenter: parent.verticalCenter
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 16
        anchors.rightMargin: 8
        spacing: 16

        Text {
            width: row.width - dismiss.width - row.spacing
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Halvorn cannot save its profile: sign-ins will not be kept.")
            color: "white"
            font.pixelSize: 14
            wrapMode: Text.Wrap
        }

        Text {
            id: dismiss

            anchors.verticalCenter: parent.verticalCenter
            padding: 8
            text: qsTr("DISMISS")
            color: "#bb86fc"
            font.pixelSize: 14
            font.bold: true

            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: notice.visible = false
            }
        }
    }
}
