// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

import QtQuick
import QtWebEngine
import Halvorn.Engine
import Halvorn.Ui

// Qt WebEngine's view as the desktop web view implementation drives it: the
// bridge follows every permission request of the view (in C++, as the
// engine's version asks), and only its decisions come back. What else a page
// may ask of the window is in page/PageExtras.qml.
WebEngineView {
    id: view

    required property QtWebEnginePermissionBridge bridge
    // False when the profile could not be saved and the view runs off the record.
    property bool profileKept: true

    // A popup's view: its window is all it has, and the page that opened it
    // keeps its downloads.
    property bool inPopup: false

    // An address the engine would hand to another application, refused
    // here; the page's extras ask the user whether to open it.
    signal externalLinkRequested(url address)

    anchors.fill: parent
    // While Halvorn's notice about a failed load shows, the engine's hidden
    // page about it is not read out instead.
    Accessible.ignored: loadRetry.failureTitle.length > 0

    onFileSystemAccessRequested: request => bridge.fileSystemAccessRequested(request)
    onCertificateError: error => error.rejectCertificate()
    onLoadingChanged: loading => loadRetry.follow(loading)
    onUrlChanged: bridge.setPageUrl(url)
    // Whatever the crash page does next, a screen reader holding the dead
    // page must not reach into it. A renderer that ended normally went with
    // its page, which closed.
    onRenderProcessTerminated: status => {
        if (status !== WebEngineView.NormalTerminationStatus)
            QtWebEngineAccessibility.forgetDeadPage(view)
    }
    // Every navigation passes here, before the engine loads it or hands it
    // to the desktop; refused here, the engine hands nothing over, even
    // before the extras are made.
    onNavigationRequested: request => {
        if (QtWebEngineExternalLinks.isLoadedByEngine(request.url))
            return
        request.reject()
        if (QtWebEngineExternalLinks.mayAsk(request.url))
            view.externalLinkRequested(request.url)
    }

    QtWebEngineLoadRetry {
        id: loadRetry
        onReloadRequested: view.reload()
    }

    // Where the engine never collects a page's garbage by itself.
    QtWebEngineGarbageCollection {
        id: garbageCollection
        view: view
        onCollectRequested: view.runJavaScript(garbageCollection.collectScript, garbageCollection.world)
    }

    // What Halvorn draws over the page (these and the page's extras) needs
    // z: 1 to sit above the engine's render item, which the view makes after
    // its own children. They are not left to the extras: a failed or slow
    // first load must show at once. The two notices are made as they show,
    // and loaded by their addresses, so that neither they nor the controls and
    // layouts they are built on are loaded with the view: that held up the
    // start page by several milliseconds, for what most starts never show.
    // They sit beside the view, not in it: screen readers see only the page
    // inside the view.
    Loader {
        id: failureNotice

        parent: view.parent
        z: 1
        anchors.fill: view
        active: loadRetry.failureTitle.length > 0
        source: "qrc:/qt/qml/Halvorn/Ui/ui/LoadFailureNoticeView.qml"
    }

    Binding {
        target: failureNotice.item
        property: "title"
        value: loadRetry.failureTitle
        when: failureNotice.item !== null
    }

    Binding {
        target: failureNotice.item
        property: "text"
        value: loadRetry.failureText
        when: failureNotice.item !== null
    }

    LoadingBar {
        parent: view.parent
        z: 1
        anchors.left: view.left
        anchors.right: view.right
        anchors.top: view.top
        loading: view.loading
        progress: view.loadProgress
    }

    Loader {
        parent: view.parent
        z: 1
        active: !view.profileKept
        anchors.left: view.left
        anchors.right: view.right
        anchors.bottom: view.bottom
        source: "qrc:/qt/qml/Halvorn/Ui/ui/ProfileNotice.qml"
    }

    // The view's settings are set only once the view has its profile, given
    // as it is made: a view whose settings are read before then takes the
    // engine's default profile, which the engine makes and starts beside
    // Halvorn's, for nothing, on the way to the first page.
    Component.onCompleted: {
        // Copy buttons work with a user gesture. Reading (readText()) is a
        // permission that the rule answers for each origin where the engine
        // asks. A script's paste stays off on every engine: on 6.10 it let a
        // cross-origin frame read the clipboard too, unasked.
        settings.javascriptCanAccessClipboard = true
        // Only a click or key of the user's lets an address leave for another
        // application (and then only once the user agrees).
        settings.unknownUrlSchemePolicy = WebEngineSettings.AllowUnknownUrlSchemesFromUserInteraction
    }

    // Screen sharing, where the user chooses what to share in Halvorn's
    // picker; elsewhere the engine would share a whole screen unasked. A
    // popup's view is handed its bridge once its window is made.
    Binding {
        target: view.settings
        property: "screenCaptureEnabled"
        value: view.bridge ? view.bridge.screenSharingAsked : false
    }

    // Made in pieces between frames once the page is on its way, so that
    // the page's first paint does not wait for it (see page/PageExtras.qml).
    // It sits above the view, beside it rather than inside: inside, its find
    // bar would take the view's own keyboard focus from the page for good.
    Loader {
        id: extras
        parent: view.parent
        z: 1
        anchors.fill: parent
        asynchronous: true
    }

    Timer {
        interval: 0
        running: true
        onTriggered: extras.setSource("qrc:/qt/qml/Halvorn/Page/page/PageExtras.qml", {view: view, bridge: view.bridge, inPopup: view.inPopup})
    }
}
