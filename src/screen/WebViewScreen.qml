// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

import QtQuick
import QtQuick.Controls.Material
import Halvorn.Browsing
import Halvorn.Screen
import Halvorn.Ui

// The one screen: an app bar titled "Halvorn" over the web view, which fills
// everything below the bar. While the page is off the start page's site, a
// strip under the bar names the site, and the view fills what is left.
Page {
    id: screen

    readonly property WebViewScreenState screenState: WebViewScreenState {}

    // A layout, not something to read: as a page tab it would be reported
    // focused for as long as anything inside it has the keyboard.
    Accessible.ignored: true

    header: ToolBar {
        id: appBar

        // Material's app bar is 56 px high; Qt's desktop toolbar is 48.
        implicitHeight: 56
        visible: !webView.fullScreen

        // Material's own bar draws its elevation shadow through a layer and a
        // shader effect: a cost at start-up, and on the software scene graph,
        // which has no shaders, the whole bar vanishes. A gradient draws the
        // same shadow on every scene graph.
        background: Rectangle {
            color: appBar.Material.toolBarColor

            Rectangle {
                anchors.top: parent.bottom
                width: parent.width
                height: 8
                gradient: Gradient {
                    GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0.29) }
                    GradientStop { position: 0.25; color: Qt.rgba(0, 0, 0, 0.2) }
                    GradientStop { position: 0.5; color: Qt.rgba(0, 0, 0, 0.09) }
                    GradientStop { position: 1; color: "transparent" }
                }
            }
        }

        // A heading for screen readers. Qt 6.4's Label makes itself static
        // text again once a screen reader starts, whatever it was told; a
        // plain item keeps the role it is given.
        Item {
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(title.implicitWidth, parent.width - 32)
            height: title.implicitHeight
            Accessible.role: Accessible.Heading
            Accessible.name: title.text

            Label {
                id: title

                objectName: "title"
                anchors.fill: parent
                text: "Halvorn"
                font.pixelSize: 20
                font.weight: Font.Medium
                elide: Label.ElideRight
                Accessible.ignored: true
            }
        }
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
        anchors.top: parent.top
        active: siteStrip.shown && !webView.fullScreen
        sourceComponent: SiteStrip {
            objectName: "siteStrip"
        }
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
        anchors.top: stripLoader.active ? stripLoader.bottom : parent.top
        anchors.bottom: parent.bottom
        creation: screen.screenState.webViewCreation()
    }
}
