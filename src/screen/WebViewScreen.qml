// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

import QtQuick
import Halvorn.Browsing
import Halvorn.Screen
import Halvorn.Ui

// The one screen: an app bar titled "Halvorn" over the web view, which fills
// everything below the bar. While the page is off the start page's site, a
// strip under the bar names the site, and the view fills what is left.
FocusScope {
    id: screen

    readonly property WebViewScreenState screenState: WebViewScreenState {}

    AppBar {
        id: appBar

        objectName: "appBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        // Its shadow falls on the page.
        z: 1
        visible: !webView.fullScreen
    }

    SiteStripState {
        id: siteStrip
        pageUrl: webView.pageUrl
    }

    // Made only while it shows: on the start page's site the screen is the
    // bar and the page alone.
    Loader {
        id: stripLoader
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: appBar.visible ? appBar.bottom : parent.top
        active: siteStrip.shown && !webView.fullScreen
        // By its address, so that the first frame does not wait for the
        // Controls it is built on.
        source: "qrc:/qt/qml/Halvorn/Ui/ui/SiteStrip.qml"
        onLoaded: item.objectName = "siteStrip"
    }

    Binding {
        target: stripLoader.item
        property: "site"
        value: siteStrip.site
        when: stripLoader.item !== null
    }

    Binding {
        target: stripLoader.item
        property: "secure"
        value: siteStrip.secure
        when: stripLoader.item !== null
    }

    Connections {
        target: stripLoader.item
        ignoreUnknownSignals: true
        function onBackRequested() {
            webView.load(siteStrip.startPage)
        }
    }

    EmbeddedWebView {
        id: webView
        objectName: "webView"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: stripLoader.active ? stripLoader.bottom : stripLoader.top
        anchors.bottom: parent.bottom
        creation: screen.screenState.webViewCreation()
    }
}
