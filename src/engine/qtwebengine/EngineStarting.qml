// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

import QtQuick
import Halvorn.Ui

// What the view shows while the engine starts behind the window's first
// frame: the view's own background and the bar it shows while its page
// loads, where they will be, so that nothing moves or changes colour when
// the view comes.
Rectangle {
    anchors.fill: parent

    LoadingBar {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        loading: true
    }
}
