// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import QtWebEngine
import Halvorn.Browsing
import Halvorn.Ui

// The page's own dialogs, drawn here: alert, confirm, prompt, the leave-page
// prompt, sign-in for a site or proxy, and the colour picker. Each request is
// answered exactly once, whichever way its dialog closes.
Item {
    id: dialogs

    required property WebEngineView view
    // Whether the next leave prompt is about a reload.
    required property LeavePrompt leavePrompt

    signal leavePromptShown
    signal leavePromptAnswered(bool leave)

    function show(component, properties) {
        const dialog = component.createObject(dialogs, properties)
        dialog.closed.connect(() => {
            // At once, so that a key typed right after the answer reaches the page.
            dialogs.view.forceActiveFocus(Qt.PopupFocusReason)
            dialog.destroy()
        })
        dialog.open()
        return dialog
    }

    Connections {
        target: dialogs.view

        function onJavaScriptDialogRequested(request) {
            request.accepted = true
            if (request.type === JavaScriptDialogRequest.DialogTypeBeforeUnload) {
                dialogs.leavePrompt.promptShown()
                const prompt = dialogs.show(leaveDialog, {request, title: dialogs.leavePrompt.title,
                                                          acceptText: dialogs.leavePrompt.acceptText})
                prompt.accepted.connect(() => dialogs.leavePromptAnswered(true))
                prompt.rejected.connect(() => dialogs.leavePromptAnswered(false))
                dialogs.leavePromptShown()
            } else {
                dialogs.show(scriptDialog, {request, site: SiteName.of(request.securityOrigin)})
            }
        }

        function onLoadingChanged(loadingInfo) {
            if (loadingInfo.status === WebEngineView.LoadStartedStatus)
                dialogs.leavePrompt.loadStarted()
        }

        function onAuthenticationDialogRequested(request) {
            request.accepted = true
            dialogs.show(signInDialog, {request, site: SiteName.of(request.url)})
        }

        function onColorDialogRequested(request) {
            request.accepted = true
            dialogs.show(colorDialog, {request})
        }
    }

    Component {
        id: scriptDialog

        PageDialog {
            id: dialog

            required property JavaScriptDialogRequest request
            required property string site
            readonly property bool isPrompt: request.type === JavaScriptDialogRequest.DialogTypePrompt

            title: site + " says"
            description: request.message
            rejectText: request.type === JavaScriptDialogRequest.DialogTypeAlert ? "" : "Cancel"
            initialFocus: isPrompt ? answer : null

            onAccepted: isPrompt ? request.dialogAccept(answer.text) : request.dialogAccept()
            onRejected: request.dialogReject()

            Label {
                Layout.fillWidth: true
                text: dialog.request.message
                wrapMode: Label.Wrap
                textFormat: Label.PlainText
            }

            TextField {
                id: answer

                Layout.fillWidth: true
                visible: dialog.isPrompt
                text: dialog.request.defaultText
                Accessible.name: dialog.request.message
                onActiveFocusChanged: if (activeFocus) selectAll()
            }
        }
    }

    Component {
        id: leaveDialog

        PageDialog {
            required property JavaScriptDialogRequest request

            // The words are the leave prompt's: set when it shows.
            description: leaveWarning.text

            onAccepted: request.dialogAccept()
            onRejected: request.dialogReject()

            Label {
                id: leaveWarning

                Layout.fillWidth: true
                text: "Changes you made may not be saved."
                wrapMode: Label.Wrap
            }
        }
    }

    Component {
        id: signInDialog

        PageDialog {
            id: dialog

            required property AuthenticationDialogRequest request
            required property string site

            title: "Sign in"
            description: signInMessage.text
            acceptText: "Sign in"
            initialFocus: username

            onAccepted: request.dialogAccept(username.text, password.text)
            onRejected: request.dialogReject()

            Label {
                id: signInMessage

                Layout.fillWidth: true
                text: dialog.request.type === AuthenticationDialogRequest.AuthenticationTypeProxy
                    ? "The proxy " + dialog.request.proxyHost + " requires a username and password"
                    : dialog.site + " requires a username and password"
                wrapMode: Label.Wrap
                textFormat: Label.PlainText
            }

            TextField {
                id: username

                Layout.fillWidth: true
                placeholderText: "Username"
                Accessible.name: placeholderText
            }

            TextField {
                id: password

                Layout.fillWidth: true
                placeholderText: "Password"
                Accessible.name: placeholderText
                echoMode: TextInput.Password
            }
        }
    }

    Component {
        id: colorDialog

        PageDialog {
            id: dialog

            required property ColorDialogRequest request
            property color chosen: request.color

            title: "Choose a color"
            initialFocus: hex

            onAccepted: request.dialogAccept(chosen)
            onRejected: request.dialogReject()

            Flow {
                Layout.fillWidth: true
                spacing: 8

                Repeater {
                    // The swatches only report their clicks: the dialog decides.
                    onItemAdded: (index, swatch) => {
                        swatch.clicked.connect(() => {
                            dialog.chosen = swatch.modelData
                            hex.text = swatch.modelData
                        })
                        swatch.selected = Qt.binding(() => Qt.colorEqual(dialog.chosen, swatch.modelData))
                    }
                    model: ["#000000", "#5f6368", "#ffffff", "#d93025", "#f29900", "#fbbc04", "#1a73e8",
                        "#9334e6", "#e52592", "#12b5cb", "#00796b", "#795548"]

                    delegate: AbstractButton {
                        id: swatch

                        required property string modelData
                        property bool selected

                        implicitWidth: 32
                        implicitHeight: 32
                        Accessible.name: modelData

                        background: Rectangle {
                            radius: 4
                            color: swatch.modelData
                            border.width: swatch.selected || swatch.activeFocus ? 3 : 1
                            border.color: swatch.activeFocus ? swatch.Material.accentColor : "#80000000"
                        }
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 12

                Rectangle {
                    implicitWidth: 40
                    implicitHeight: 40
                    radius: 4
                    color: dialog.chosen
                    border.color: "#80000000"
                }

                TextField {
                    id: hex

                    Layout.fillWidth: true
                    placeholderText: "Hex"
                    Accessible.name: "Hex colour"
                    text: dialog.chosen.toString()
                    validator: RegularExpressionValidator { regularExpression: /#?[0-9a-fA-F]{0,6}/ }
                    onActiveFocusChanged: if (activeFocus) selectAll()
                    onTextEdited: {
                        const digits = text.replace("#", "")
                        if (digits.length === 6)
                            dialog.chosen = "#" + digits
                    }
                }
            }
        }
    }
}
