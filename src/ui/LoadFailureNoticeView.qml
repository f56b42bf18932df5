// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// Halvorn's own words about a page that did not load, over the engine's
// page about it. Shown while `title` is not empty.
Rectangle {
    id: failure

    property string title
    property string text

    visible: title.length > 0
    color: Material.backgroundColor
    // Said as it shows, in place of the engine's own page about the failure.
    Accessible.role: Accessible.AlertMessage
    Accessible.name: title
    Accessible.description: text

    // The engine's page underneath gets no clicks while this covers it.
    MouseArea {
        anchors.fill: parent
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 480)
        spacing: 16

        Label {
            Layout.fillWidth: true
            text: failure.title
            font.pixelSize: 22
            wrapMode: Label.Wrap
            Accessible.ignored: true
        }

        Label {
            Layout.fillWidth: true
            text: failure.text
            wrapMode: Label.Wrap
            Accessible.ignored: true
            color: Material.secondaryTextColor
        }
    }
}
