// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

import QtQuick
import QtWebEngine
import Halvorn.Browsing

// Closing the window asks the page first, so that a page with unsaved work
// can show its leave prompt; Cancel there keeps the window open.
Item {
    id: guard

    required property WebEngineView view
    required property PageDialogs dialogs

    CloseConsentWatch {
        id: consent

        onAskPage: {
            guard.dialogs.leavePrompt.closeStarted()
            guard.view.triggerWebAction(WebEngineView.RequestClose)
        }
        onCloseWindow: guard.Window.window.close()
    }

    Connections {
        target: guard.Window.window
        function onClosing(close) {
            close.accepted = consent.closeAttempted()
        }
    }

    Connections {
        target: guard.view
        function onWindowCloseRequested() {
            consent.pageAgreed()
        }
    }

    Connections {
        target: guard.dialogs
        function onLeavePromptShown() {
            consent.leavePromptShown()
        }
        function onLeavePromptAnswered(leave) {
            consent.leavePromptAnswered(leave)
        }
    }
}
