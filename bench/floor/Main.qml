// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

import QtQuick
import QtWebEngine

// The floor: one window, one web view. With windowFirst, the least a window
// that shows itself before the engine can do: a bar with a title in its first
// frame, and the view (and with it the engine) made only once that frame is on
// the screen.
Window {
    id: window

    required property url url
    required property bool windowFirst
    // Makes the view's profile on disk; none for the engine's default
    // profile, which is off the record.
    required property QtObject profiles
    property bool shown: false

    width: 1024
    height: 768
    visible: true

    onFrameSwapped: shown = true

    Rectangle {
        id: bar

        visible: window.windowFirst
        width: parent.width
        height: window.windowFirst ? 56 : 0
        color: "#3f51b5"

        Text {
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            text: "Floor"
            color: "white"
            font.pixelSize: 20
        }
    }

    Loader {
        anchors.fill: parent
        anchors.topMargin: bar.height
        active: !window.windowFirst || window.shown
        sourceComponent: window.profiles ? viewOnDisk : view
    }

    Component {
        id: view

        WebEngineView {
            url: window.url
        }
    }

    Component {
        id: viewOnDisk

        WebEngineView {
            profile: window.profiles.onDisk() // qmllint disable missing-property
            url: window.url
        }
    }
}
