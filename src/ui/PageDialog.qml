// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// A modal dialog in the Material look, answered once: by its buttons, Enter
// (which presses the focused button, else accepts) or Esc (which cancels).
// Focus starts on `initialFocus`, else on the accept button (or the reject
// button, with `rejectByDefault`).
Popup {
    id: dialog

    property string title
    // What a screen reader reads after the title: the dialog's message.
    property string description
    property string acceptText: "OK"
    // Empty for a dialog that can only be acknowledged.
    property string rejectText: "Cancel"
    property Item initialFocus
    // Whether Cancel has the focus at first, so that Enter cancels: for a
    // question whose yes cannot be taken back.
    property bool rejectByDefault: false
    // False while there is nothing to accept: the accept button is off and
    // Enter does nothing.
    property bool acceptEnabled: true
    default property alias content: body.data
    property bool answered: false

    signal accepted
    signal rejected

    function accept() {
        if (answered || !acceptEnabled)
            return
        answered = true
        accepted()
        close()
    }

    function reject() {
        if (answered)
            return
        answered = true
        rejected()
        close()
    }

    Accessible.name: title
    Accessible.description: description

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 400, 440)
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    // Material's dialog: its words 24 px in from the edges, its buttons in
    // a bar along the bottom, right-aligned 8 px in from the edge.
    padding: 0
    background: PopupBackground {}
    // Gone at once: while a closing dialog fades it still holds the
    // keyboard, and a key pressed right after Enter would be lost.
    exit: null

    onOpened: {
        if (initialFocus)
            initialFocus.forceActiveFocus(Qt.PopupFocusReason)
        else if (rejectByDefault)
            rejectButton.forceActiveFocus(Qt.TabFocusReason) // as from the keyboard, so that it shows
        else
            acceptButton.forceActiveFocus(Qt.PopupFocusReason)
    }
    // Esc closes the popup; an alert's Esc still answers it.
    onClosed: {
        if (rejectText.length > 0)
            reject()
        else
            accept()
    }

    contentData: FocusScope {
        // As wide as the dialog: its content and buttons lay out across all
        // of it, not only across what their words need.
        anchors.fill: parent
        // Focus reaches the content as soon as the dialog shows, not only
        // once its opening transition ends: no first key press is lost.
        focus: true
        implicitWidth: column.implicitWidth
        implicitHeight: column.implicitHeight

        Keys.onReturnPressed: event => dialog.pressFocused(event)
        Keys.onEnterPressed: event => dialog.pressFocused(event)

        ColumnLayout {
            id: column

            anchors.fill: parent
            spacing: 0

            Label {
                Layout.fillWidth: true
                Layout.topMargin: 24
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                text: dialog.title
                visible: text.length > 0
                font.pixelSize: 20
                font.weight: Font.Medium
                elide: Label.ElideMiddle
                Accessible.role: Accessible.Heading
            }

            ColumnLayout {
                id: body

                Layout.fillWidth: true
                Layout.topMargin: dialog.title.length > 0 ? 16 : 24
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                Layout.bottomMargin: 16
                spacing: 12
            }

            RowLayout {
                Layout.alignment: Qt.AlignRight
                Layout.margins: 8
                spacing: 8

                Button {
                    id: rejectButton

                    text: dialog.rejectText
                    visible: text.length > 0
                    flat: true
                    Accessible.defaultButton: dialog.rejectByDefault
                    onClicked: dialog.reject()

                    FocusRing {}
                }

                Button {
                    id: acceptButton

                    text: dialog.acceptText
                    enabled: dialog.acceptEnabled
                    flat: true
                    highlighted: true
                    Accessible.defaultButton: !dialog.rejectByDefault
                    onClicked: dialog.accept()

                    FocusRing {}
                }
            }
        }
    }

    function pressFocused(event) {
        if (rejectButton.activeFocus)
            reject()
        else
            accept()
        event.accepted = true
    }
}
