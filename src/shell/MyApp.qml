// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

import QtQuick
import QtQuick.Templates as T
import Halvorn.Screen

// The application frame: US English, left to right, and the one home screen.
// A control of the templates alone: the window's first frame does not wait
// for the Material style, which the page's controls load later, in the light
// theme that start-up keeps.
T.Control {
    // Qt 6.4's type descriptions do not declare QLocale, so qmllint cannot
    // know the type of this property; the binding itself is sound.
    locale: Qt.locale("en_US") // qmllint disable type
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true
    padding: 0

    contentItem: WebViewScreen {}
}
