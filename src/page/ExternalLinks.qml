// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvorn.Engine
import Halvorn.Ui

// Addresses that only another application opens (mailto:, a meeting or chat
// app's own scheme) leave Halvorn once the user says so here, Cancel being
// the default. One question at a time: a page that keeps asking while the
// dialog shows is not heard.
Item {
    id: links

    required property QtWebEngineView view
    property PageDialog asking

    function ask(address) {
        if (asking || !QtWebEngineExternalLinks.mayAsk(address))
            return
        asking = question.createObject(links, {address})
        asking.closed.connect(() => {
            // At once, so that a key typed right after the answer reaches the page.
            links.view.forceActiveFocus(Qt.PopupFocusReason)
            links.asking.destroy()
            links.asking = null
        })
        asking.open()
    }

    Connections {
        target: links.view
        function onExternalLinkRequested(address) {
            links.ask(address)
        }
    }

    Component {
        id: question

        PageDialog {
            id: dialog

            required property url address
            readonly property string scheme: new URL(String(address)).protocol

            title: "Open this link with another application?"
            description: reason.text + " " + shownAddress.text
            acceptText: "Open"
            rejectByDefault: true

            onAccepted: QtWebEngineExternalLinks.open(address)

            Label {
                id: reason

                Layout.fillWidth: true
                text: "The page wants to open a " + dialog.scheme + " link outside Halvorn:"
                wrapMode: Label.Wrap
                textFormat: Label.PlainText
            }

            Label {
                id: shownAddress

                Layout.fillWidth: true
                text: String(dialog.address)
                // A page chooses the address: long ones are cut, never laid over the buttons.
                wrapMode: Label.WrapAnywhere
                maximumLineCount: 4
                elide: Label.ElideRight
                textFormat: Label.PlainText
                font.family: "monospace"
            }
        }
    }
}
