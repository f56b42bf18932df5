// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import QtWebEngine
import Halvorn.Browsing

// Shown in place of the page when its renderer dies. The page reloads by
// itself once; when it dies again soon after, it waits for Reload.
Rectangle {
    id: crashPage

    required property WebEngineView view

    anchors.fill: parent
    visible: recovery.showing
    color: Material.backgroundColor
    Accessible.role: Accessible.AlertMessage
    Accessible.name: heading.text
    Accessible.description: explanation.text

    CrashRecovery {
        id: recovery
    }

    Connections {
        target: crashPage.view

        function onRenderProcessTerminated(terminationStatus) {
            switch (recovery.rendererEnded(terminationStatus === WebEngineView.NormalTerminationStatus)) {
            case CrashRecovery.Reload:
                crashPage.view.reload()
                break
            case CrashRecovery.WaitForUser:
                reloadButton.forceActiveFocus(Qt.OtherFocusReason)
                break
            }
        }

        function onLoadingChanged(loadingInfo) {
            if (loadingInfo.status === WebEngineView.LoadSucceededStatus)
                recovery.pageLoaded()
        }
    }

    // The page underneath gets no clicks while this covers it.
    MouseArea {
        anchors.fill: parent
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 480)
        spacing: 16

        Label {
            id: heading

            Layout.fillWidth: true
            text: "This page stopped working"
            Accessible.ignored: true
            font.pixelSize: 22
            wrapMode: Label.Wrap
        }

        Label {
            id: explanation

            Layout.fillWidth: true
            text: "The part of Halvorn that shows the page ended unexpectedly, perhaps because it ran out of memory. Reload to show the page again."
            wrapMode: Label.Wrap
            color: Material.secondaryTextColor
            Accessible.ignored: true
        }

        Button {
            id: reloadButton

            text: "Reload"
            highlighted: true
            Accessible.ignored: !visible
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: crashPage.view.reload()

            // Material fills a raised button inside a layer with a shader
            // effect, which the software scene graph does not draw: its white
            // text would stand on the page's background. A plain fill in the
            // accent colour, darker while hovered, focused or pressed.
            background: Rectangle {
                implicitWidth: 64
                implicitHeight: reloadButton.Material.buttonHeight
                radius: 2
                color: reloadButton.down ? Qt.darker(reloadButton.Material.accentColor, 1.3)
                    : reloadButton.hovered || reloadButton.activeFocus ? Qt.darker(reloadButton.Material.accentColor, 1.15)
                    : reloadButton.Material.accentColor
            }
        }
    }
}
