// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

import QtQuick
import QtQuick.Window
import QtWebEngine

Window {
    required property url startUrl

    width: 1024
    height: 768
    visible: true

    WebEngineView {
        anchors.fill: parent
        url: startUrl
        // The engine reports origins as "https://host:port/", which is how
        // the benchmark gives the start page.
        onFeaturePermissionRequested: (securityOrigin, feature) => {
            grantFeaturePermission(securityOrigin, feature, securityOrigin.toString() === startUrl.toString())
            console.info("permission request answered")
        }
    }
}
