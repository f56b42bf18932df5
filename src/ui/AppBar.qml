// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

import QtQuick

// The app bar titled "Halvorn": Material's light app bar, in Material's
// colours and type, drawn with plain items. The window's first frame shows
// it, and it must not wait for the Material style's plugins, which the page's
// dialogs and menus load later. Material draws its elevation shadow through a
// layer and a shader effect, which the software scene graph cannot show; a
// gradient draws the same shadow on every scene graph.
Rectangle {
    implicitHeight: 56
    // Material's indigo, its light theme's primary colour.
    color: "#3f51b5"
    Accessible.role: Accessible.ToolBar

    Rectangle {
        anchors.top: parent.bottom
        width: parent.width
        height: 8
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0.29) }
            GradientStop { position: 0.25; color: Qt.rgba(0, 0, 0, 0.2) }
            GradientStop { position: 0.5; color: Qt.rgba(0, 0, 0, 0.09) }
            GradientStop { position: 1; color: "transparent" }
        }
    }

    // A heading for screen readers, around the text, which would otherwise
    // be read as static text.
    Item {
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(title.implicitWidth, parent.width - 32)
        height: title.implicitHeight
        Accessible.role: Accessible.Heading
        Accessible.name: title.text

        Text {
            id: title

            objectName: "title"
            anchors.fill: parent
            text: "Halvorn"
            color: "white"
            font.pixelSize: 20
            font.weight: Font.Medium
            elide: Text.ElideRight
            Accessible.ignored: true

            // Material's type: Roboto where it is installed, the system's
            // font elsewhere.
            Component.onCompleted: {
                const families = Qt.fontFamilies()
                for (let i = 0; i < families.length; ++i) {
                    if (families[i] === "Roboto")
                        font.family = "Roboto"
                }
            }
        }
    }
}
