// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtWebEngine
import Halvorn

// The page's right-click menu. Each item triggers the engine's own action, so
// that the engine's rules decide what follows (where a link opens, where a
// download goes). Only items that work in this context are offered.
Popup {
    id: menu

    required property WebEngineView view
    property var entries: []

    // A list of [text, action, enabled] rows; an empty row is a separator.
    function entriesFor(request) {
        const can = flag => (request.editFlags & flag) !== 0
        const rows = new Array()
        if (request.linkUrl.toString().length > 0) {
            rows.push(["Open link in new tab", WebEngineView.OpenLinkInNewTab, true],
                      ["Open link in new window", WebEngineView.OpenLinkInNewWindow, true],
                      ["Save link as…", WebEngineView.DownloadLinkToDisk, true],
                      ["Copy link address", WebEngineView.CopyLinkToClipboard, true], [])
        }
        if (request.mediaType === ContextMenuRequest.MediaTypeImage)
            rows.push(["Copy image", WebEngineView.CopyImageToClipboard, true], [])
        if (request.isContentEditable) {
            rows.push(["Undo", WebEngineView.Undo, can(ContextMenuRequest.CanUndo)],
                      ["Redo", WebEngineView.Redo, can(ContextMenuRequest.CanRedo)], [],
                      ["Cut", WebEngineView.Cut, can(ContextMenuRequest.CanCut)],
                      ["Copy", WebEngineView.Copy, can(ContextMenuRequest.CanCopy)],
                      ["Paste", WebEngineView.Paste, can(ContextMenuRequest.CanPaste)],
                      ["Select all", WebEngineView.SelectAll, can(ContextMenuRequest.CanSelectAll)])
        } else if (request.selectedText.length > 0) {
            rows.push(["Copy", WebEngineView.Copy, true])
        } else if (rows.length === 0) {
            rows.push(["Back", WebEngineView.Back, view.canGoBack],
                      ["Forward", WebEngineView.Forward, view.canGoForward],
                      ["Reload", WebEngineView.Reload, true], [],
                      ["Save page…", WebEngineView.SavePage, true])
        }
        while (rows.length > 0 && rows[rows.length - 1].length === 0)
            rows.pop()
        return rows
    }

    function moveFocus(forward) {
        const start = focusedIndex()
        for (let step = 1; step <= entryItems.count; ++step) {
            const index = (start + (forward ? step : -step) + entryItems.count * 2) % entryItems.count
            const candidate = entryItems.itemAt(index)
            if (candidate?.enabled) {
                candidate.forceActiveFocus(Qt.TabFocusReason)
                return
            }
        }
    }

    function focusedIndex() {
        for (let i = 0; i < entryItems.count; ++i)
            if (entryItems.itemAt(i)?.activeFocus)
                return i
        return -1
    }

    parent: view
    modal: false
    focus: true
    margins: 8
    padding: 0
    topPadding: 8
    bottomPadding: 8
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    background: PopupBackground {}

    onOpened: moveFocus(true)

    Connections {
        target: menu.view
        function onContextMenuRequested(request) {
            request.accepted = true
            menu.entries = menu.entriesFor(request)
            menu.x = request.position.x
            menu.y = request.position.y
            menu.open()
        }
    }

    contentData: Column {
        id: items

        Keys.onDownPressed: menu.moveFocus(true)
        Keys.onUpPressed: menu.moveFocus(false)

        Repeater {
            id: entryItems

            model: menu.entries
            // The items only report their clicks: the menu acts.
            onItemAdded: (index, entry) => entry.clicked.connect(() => {
                menu.close()
                menu.view.triggerWebAction(entry.modelData[1])
            })

            delegate: ItemDelegate {
                id: entry

                required property var modelData
                readonly property bool separator: modelData.length === 0

                width: 240
                implicitHeight: separator ? 9 : 40
                text: separator ? "" : modelData[0]
                enabled: !separator && modelData[2]
                focusPolicy: Qt.StrongFocus
                // The keyboard's place must show: ItemDelegate has no focus frame.
                highlighted: activeFocus

                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()

                Rectangle {
                    visible: entry.separator
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    height: 1
                    color: entry.Material.dividerColor
                }
            }
        }
    }
}
