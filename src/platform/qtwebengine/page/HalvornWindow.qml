// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

import QtQuick
import QtQuick.Controls.Material
import Halvorn

// Another Halvorn window, for a link to the start page's origin that asks
// for a new one: the same screen, whose view takes the page's new contents.
Window {
    id: window

    // The engine's view on the screen, once the screen has made it.
    function engineView(): Item {
        const find = item => {
            // The screen's web view, by the name the screen gives it.
            if (item.objectName === "webView")
                return item.view
            for (let i = 0; i < item.children.length; ++i) {
                const found = find(item.children[i])
                if (found)
                    return found
            }
            return null
        }
        return find(screen)
    }

    title: "Halvorn"
    width: 1024
    height: 768
    visible: true

    WebViewScreen {
        id: screen
        anchors.fill: parent
        Material.theme: Material.Light
    }
}
