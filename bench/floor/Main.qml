// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

import QtQuick
import QtWebEngine

Window {
    id: window

    required property url url

    width: 1024
    height: 768
    visible: true

    WebEngineView {
        anchors.fill: parent
        url: window.url
    }
}
