// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

import QtQuick
import QtQuick.Dialogs
import Halvorn.Browsing
import Halvorn.Platform

// Qt Quick's file dialog, reporting its outcome once to `outcome`.
FileDialog {
    required property FileDialogOutcome outcome

    // The title of a desktop's own dialog (Qt Quick's own shows it, but
    // does not name its dialog with it).
    title: fileMode === FileDialog.OpenFiles ? "Choose files" : "Choose a file"
    currentFolder: FileDialogFolder.start

    onAccepted: {
        FileDialogFolder.filesChosen(selectedFiles)
        outcome.finish(selectedFiles)
    }
    onRejected: outcome.finish([])
}
