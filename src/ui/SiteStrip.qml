// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

import QtQuick
import QtQuick.Controls.Material

// Says which site the page is on while it is not the service's own: the
// site, a padlock or "Not secure", and (in a window with the app bar) a way
// back to the start page. An opaque surface of plain items, so that it shows
// on every scene graph and no page shows through it.
Rectangle {
    id: strip

    property string site
    property bool secure: false
    property bool backShown: true

    signal backRequested()

    implicitHeight: 40
    color: "#f1f3f4"
    // Said as it appears: the page is on another site.
    Accessible.role: Accessible.AlertMessage
    Accessible.name: (secure ? qsTr("Secure connection to %1") : qsTr("Not secure: %1")).arg(site)

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: "#dadce0"
    }

    Row {
        id: siteRow

        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.right: back.visible ? back.left : parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        // A padlock: its shackle, then the body over the shackle's lower half.
        Item {
            objectName: "padlock"
            visible: strip.secure
            width: 12
            height: 14
            anchors.verticalCenter: parent.verticalCenter

            Rectangle {
                x: 2
                width: 8
                height: 10
                radius: 4
                color: "transparent"
                border.width: 2
                border.color: "#5f6368"
            }
            Rectangle {
                y: 6
                width: 12
                height: 8
                radius: 1.5
                color: "#5f6368"
            }
        }

        Text {
            objectName: "notSecure"
            visible: !strip.secure
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Not secure")
            color: "#c5221f"
            font.pixelSize: 14
            font.weight: Font.Medium
        }

        Text {
            objectName: "site"
            width: siteRow.width - x
            anchors.verticalCenter: parent.verticalCenter
            text: strip.site
            color: "#202124"
            font.pixelSize: 14
            elide: Text.ElideMiddle
        }
    }

    Button {
        id: back

        objectName: "backToStart"
        visible: strip.backShown
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        height: 36
        topInset: 0
        bottomInset: 0
        flat: true
        focusPolicy: Qt.TabFocus
        text: qsTr("Back to Halvorn")
        onClicked: strip.backRequested()
    }
}
