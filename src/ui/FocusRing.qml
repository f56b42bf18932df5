// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

import QtQuick
import QtQuick.Controls.Material

// Where the keyboard is, around the control it is put in: Material shows a
// flat button's focus only as a faint tint, which the software scene graph
// does not draw at all. A plain border, on every scene graph.
Rectangle {
    anchors.fill: parent
    anchors.topMargin: 4
    anchors.bottomMargin: 4
    radius: 4
    color: "transparent"
    border.width: 2
    border.color: Material.accentColor
    visible: parent.activeFocus
    Accessible.ignored: true
}
