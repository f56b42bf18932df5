// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtWebEngine
import Halvorn.Browsing
import Halvorn.Engine
import Halvorn.Ui

// The page's right-click menu. Its rows are browsing/'s (ContextMenuRows),
// for the engine's request as the adapter reads it (QtWebEngineContextMenu);
// each triggers the engine's own action, so that the engine's rules decide
// what follows (where a link opens, where a download goes).
Popup {
    id: menu

    required property WebEngineView view
    property var entries: []

    // A row's action (ContextMenuRows.Action), just before the engine does it.
    signal chosen(int action)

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
    // Gone at once, so that the next key reaches the page (see PageDialog).
    exit: null

    onOpened: moveFocus(true)

    Connections {
        target: menu.view
        function onContextMenuRequested(request) {
            request.accepted = true
            menu.entries = QtWebEngineContextMenu.rowsFor(request, menu.view.canGoBack, menu.view.canGoForward)
            menu.x = request.position.x
            menu.y = request.position.y
            menu.open()
        }
    }

    contentData: Column {
        id: items

        // A menu to screen readers, whatever the popup around it says it is.
        Accessible.role: Accessible.PopupMenu
        Accessible.name: "Page menu"

        Keys.onDownPressed: menu.moveFocus(true)
        Keys.onUpPressed: menu.moveFocus(false)

        Repeater {
            id: entryItems

            model: menu.entries
            // The items only report their clicks: the menu acts.
            onItemAdded: (index, entry) => entry.clicked.connect(() => {
                menu.close()
                menu.chosen(entry.modelData.action)
                if (entry.modelData.action === ContextMenuRows.ReplaceMisspelledWord)
                    menu.view.replaceMisspelledWord(entry.modelData.text)
                else
                    menu.view.triggerWebAction(QtWebEngineContextMenu.webAction(entry.modelData.action))
            })

            // Menu items to screen readers; a separator is nothing to them.
            delegate: MenuItem {
                id: entry

                required property var modelData
                readonly property bool separator: modelData.text.length === 0

                width: 240
                implicitHeight: separator ? 9 : 40
                text: modelData.text
                enabled: modelData.enabled
                focusPolicy: Qt.StrongFocus
                // The keyboard's place must show: a menu item has no focus frame.
                highlighted: activeFocus
                Accessible.ignored: separator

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
