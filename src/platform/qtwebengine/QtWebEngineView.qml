import QtQuick
import QtWebEngine

// Qt WebEngine's view as the desktop web view implementation drives it: every
// permission request goes to the bridge, and only the bridge's decisions come
// back. The engine's own dialogs, menus and pickers stay as they are.
WebEngineView {
    id: view

    required property QtObject bridge

    anchors.fill: parent

    onFeaturePermissionRequested: (securityOrigin, feature) => bridge.featurePermissionRequested(securityOrigin, feature)
    onFileSystemAccessRequested: request => bridge.fileSystemAccessRequested(request)
    onCertificateError: error => error.rejectCertificate()

    Connections {
        target: view.bridge
        function onFeaturePermissionDecided(securityOrigin, feature, granted) {
            view.grantFeaturePermission(securityOrigin, feature, granted)
        }
    }
}
