// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

import QtQuick
import QtQuick.Controls.Material
import QtWebEngine
import Halvorn.Browsing
import Halvorn.Engine
import Halvorn.Ui

// What a popup's window holds: a view on the same profile as its opener, and
// no app bar. The window is titled after the page, and closes when the page
// closes it (after its leave prompt) or the user does. While its page is off
// the start page's site (a sign-in through another site), the site strip
// names the site at the top; it has no way back, since closing the popup is
// the way back.
Control {
    id: popup

    required property WebEngineProfile profile
    property QtWebEnginePermissionBridge bridge
    readonly property WebEngineView view: page

    // Qt 6.4's type descriptions do not declare QLocale, so qmllint cannot
    // know the type of this property; the binding itself is sound.
    locale: Qt.locale("en_US") // qmllint disable type
    padding: 0

    Binding {
        target: popup.Window.window
        property: "title"
        value: page.title.length > 0 ? page.title : "Halvorn"
    }

    SiteStripState {
        id: siteStrip
        pageUrl: page.url
    }

    SiteStrip {
        id: strip
        objectName: "siteStrip"
        visible: siteStrip.shown && !page.isFullScreen
        width: popup.width
        height: visible ? implicitHeight : 0
        site: siteStrip.site
        secure: siteStrip.secure
        backShown: false
    }

    QtWebEngineView {
        id: page
        bridge: popup.bridge
        profile: popup.profile
        inPopup: true
        anchors.fill: undefined
        y: strip.height
        width: popup.width
        height: popup.height - strip.height
        onWindowCloseRequested: popup.Window.window.close()
    }
}
