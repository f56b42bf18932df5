import QtQuick
import QtQuick.Controls.Material
import Halvorn

// The one screen: an app bar titled "Halvorn" over the web view, which fills
// everything below the bar.
Page {
    id: screen

    readonly property WebViewScreenState screenState: WebViewScreenState {}

    header: ToolBar {
        // Material's app bar is 56 px high; Qt's desktop toolbar is 48.
        implicitHeight: 56

        Label {
            objectName: "title"
            text: "Halvorn"
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: 20
            font.weight: Font.Medium
            elide: Label.ElideRight
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
    }

    EmbeddedWebView {
        objectName: "webView"
        anchors.fill: parent
        creation: screen.screenState.webViewCreation()
    }
}
