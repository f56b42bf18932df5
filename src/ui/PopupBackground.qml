// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

import QtQuick
import QtQuick.Controls.Material

// The surface of a dialog or menu with its shadow. Material's own popups draw
// both through a shader effect, which the software scene graph cannot draw:
// they would show their text with nothing behind it. Rings of fading
// translucent borders make the same shadow on every scene graph.
Rectangle {
    color: Material.dialogColor
    radius: 4

    Repeater {
        model: 6

        Rectangle {
            required property int index

            z: -1
            anchors.fill: parent
            anchors.margins: -(index + 1)
            anchors.topMargin: -index
            anchors.bottomMargin: -(index + 3)
            radius: 5 + index
            color: "transparent"
            border.width: 1
            border.color: Qt.rgba(0, 0, 0, 0.14 - index * 0.022)
        }
    }
}
