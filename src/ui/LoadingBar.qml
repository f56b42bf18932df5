// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

import QtQuick

// A thin bar along the top of the page while it loads, filled as far as it
// has loaded, in Material's accent colour. Plain rectangles, so that it shows
// on every scene graph and in the window's first frame, before the Material
// style is loaded; it draws over the page rather than above it, so the page
// never moves.
Rectangle {
    id: bar

    property bool loading: false
    // From 0 to 100, as the engine reports it.
    property int progress: 0
    // Material's pink, its light theme's accent colour.
    readonly property color accent: "#e91e63"

    implicitHeight: 3
    visible: loading
    Accessible.role: Accessible.ProgressBar
    Accessible.name: qsTr("Loading")
    color: Qt.rgba(accent.r, accent.g, accent.b, 0.3)

    Rectangle {
        height: parent.height
        // A start that shows at once, before the engine reports any progress.
        width: parent.width * Math.max(bar.progress, 5) / 100
        color: bar.accent
    }
}
