import QtQuick
import QtQuick.Dialogs

// Qt Quick's file dialog, reporting its outcome once to `outcome`.
FileDialog {
    required property QtObject outcome

    onAccepted: outcome.finish(selectedFiles)
    onRejected: outcome.finish([])
}
