import QtQuick
import QtWebEngine

Window {
    id: window

    required property url url

    width: 1024
    height: 768
    visible: true

    WebEngineView {
        anchors.fill: parent
        url: window.url
    }
}
