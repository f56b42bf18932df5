// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

import QtQuick
import QtQuick.Controls.Material
import Halvorn.Screen

// The application frame: the light Material look whatever the system uses,
// US English, left to right, and the one home screen.
Control {
    Material.theme: Material.Light
    // Qt 6.4's type descriptions do not declare QLocale, so qmllint cannot
    // know the type of this property; the binding itself is sound.
    locale: Qt.locale("en_US") // qmllint disable type
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true
    padding: 0

    contentItem: WebViewScreen {}
}
