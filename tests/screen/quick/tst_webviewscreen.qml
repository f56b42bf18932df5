// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

import QtQuick
import QtQuick.Controls.Material
import QtTest
import Halvorn
import Halvorn.Ui

TestCase {
    id: testCase
    name: "WebViewScreen"
    width: 800
    height: 600
    visible: true
    when: windowShown

    Component {
        id: appComponent
        MyApp { width: testCase.width; height: testCase.height }
    }

    // Material's own app bar and loading bar in its light theme, which the
    // window's first frame draws with plain items.
    Component {
        id: materialComponent
        Control {
            Material.theme: Material.Light
            readonly property alias title: label

            ToolBar {
                Label {
                    id: label
                    font.pixelSize: 20
                    font.weight: Font.Medium
                }
            }
        }
    }

    Component {
        id: loadingBarComponent
        LoadingBar { width: 200; loading: true; progress: 50 }
    }

    function findAll(item, predicate, found) {
        found = found || []
        if (predicate(item))
            found.push(item)
        for (let i = 0; i < item.children.length; ++i)
            findAll(item.children[i], predicate, found)
        return found
    }

    function findNamed(item, name) {
        return findAll(item, x => x.objectName === name)[0]
    }

    // Lets every permission request that a test started run to its end.
    function cleanup() {
        for (let round = 0; round < 2; ++round) {
            fixture.answerPermission()
            wait(0)
        }
    }

    function createApp() {
        fixture.clearLog()
        const app = createTemporaryObject(appComponent, testCase)
        verify(app)
        return app
    }

    function test_appBarShowsOnlyTheTitle() {
        const app = createApp()
        const title = findNamed(app, "title")
        verify(title)
        compare(title.text, "Halvorn")
        // The label's own role gives way to a heading around it, named as it.
        compare(title.Accessible.ignored, true)
        compare(title.parent.Accessible.role, Accessible.Heading)
        compare(title.parent.Accessible.name, "Halvorn")

        const bar = findNamed(app, "appBar")
        verify(bar)
        compare(bar.Accessible.role, Accessible.ToolBar)
        compare(bar.height, 56)
        compare(bar.width, app.width)
        // No back or menu control and no actions: nothing in the bar can be pressed.
        compare(findAll(bar, x => x instanceof AbstractButton).length, 0)
        compare(findAll(app, x => x instanceof AbstractButton).length, 0)
        const texts = findAll(bar, x => x instanceof Text && x.visible && x.text !== "")
        compare(texts.length, 1)
    }

    function test_barsWearMaterialsLightColoursAndType() {
        const app = createApp()
        const material = createTemporaryObject(materialComponent, testCase)
        const bar = findNamed(app, "appBar")
        const title = findNamed(app, "title")
        compare(bar.color, material.Material.toolBarColor)
        compare(title.color, material.title.color)
        compare(title.font.family, material.title.font.family)
        compare(title.font.pixelSize, material.title.font.pixelSize)
        compare(title.font.weight, material.title.font.weight)

        const loading = createTemporaryObject(loadingBarComponent, testCase)
        const accent = material.Material.accentColor
        compare(loading.children[0].color, accent)
        compare(loading.color, Qt.rgba(accent.r, accent.g, accent.b, 0.3))
    }

    function test_webViewFillsEverythingBelowTheBar_data() {
        return [
            { tag: "initial", width: 800, height: 600 },
            { tag: "narrow", width: 320, height: 480 },
            { tag: "wide", width: 1920, height: 1080 },
            { tag: "barely taller than the bar", width: 200, height: 60 },
        ]
    }

    function test_webViewFillsEverythingBelowTheBar(data) {
        const app = createApp()
        app.width = data.width
        app.height = data.height
        const webView = findNamed(app, "webView")
        const engineView = findNamed(app, "fakeEngineView")
        verify(webView && engineView)
        tryVerify(() => webView.height === data.height - 56)
        const topLeft = webView.mapToItem(app, 0, 0)
        compare(topLeft.x, 0)
        compare(topLeft.y, 56)
        compare(webView.width, data.width)
        compare(engineView.width, webView.width)
        compare(engineView.height, webView.height)
    }

    function test_viewIsCreatedOnceWithTheStartPage() {
        const app = createApp()
        compare(fixture.log.filter(x => x.startsWith("createView")), ["createView https://app.halvorn.test"])

        // A rebuild describes the view afresh; the existing view stays as it is.
        const webView = findNamed(app, "webView")
        const before = webView.view
        webView.creation = app.contentItem.screenState.webViewCreation()
        compare(webView.view, before)
        compare(fixture.log.filter(x => x.startsWith("createView")).length, 1)
    }

    function test_permissionRequestStartsFirstAndHoldsNothingUp() {
        const app = createApp()
        // The camera request goes out during set-up, before the view exists,
        // and while it is unanswered the screen is fully built.
        compare(fixture.log, ["request camera", "createView https://app.halvorn.test"])
        verify(findNamed(app, "fakeEngineView"))
        compare(findNamed(app, "title").text, "Halvorn")

        fixture.answerPermission()
        tryVerify(() => fixture.log.length === 3)
        compare(fixture.log[2], "request storage")
    }

    // A second window of the page, made while the first screen lives, asks
    // the system nothing. (Each test's screen asks again: the screens of
    // earlier tests are gone by then.)
    function test_onlyTheFirstLivingScreenAsks() {
        const first = createApp()
        compare(fixture.log.filter(x => x.startsWith("request")), ["request camera"])
        fixture.clearLog()
        const second = createTemporaryObject(appComponent, testCase)
        verify(second)
        compare(fixture.log, ["createView https://app.halvorn.test"])
    }

    function test_alwaysUsEnglishLeftToRight() {
        // The test runs with a German locale (see CMakeLists.txt). The light
        // theme is start-up's, whatever the environment says.
        const app = createApp()
        compare(Qt.locale().name, "de_DE")
        compare(app.locale.name, "en_US")
        // What the page's extras put in the screen inherits it.
        const inside = createTemporaryQmlObject("import QtQuick.Controls; Control {}", app.contentItem)
        compare(inside.locale.name, "en_US")
        compare(app.LayoutMirroring.enabled, false)
    }

    // Off the start page's site a strip under the bar names the site, the
    // view fills what is left, and its button brings the start page back.
    function test_siteStripWhileOffTheStartPagesSite_data() {
        return [
            { tag: "another site over https", address: "https://accounts.example.org/signin",
              site: "accounts.example.org", secure: true },
            { tag: "the start page's host over http", address: "http://app.halvorn.test/",
              site: "app.halvorn.test", secure: false },
        ]
    }

    function test_siteStripWhileOffTheStartPagesSite(data) {
        const app = createApp()
        const webView = findNamed(app, "webView")
        verify(webView && webView.view)
        compare(findNamed(app, "siteStrip"), undefined)

        fixture.navigate(webView.view, data.address)
        let strip
        tryVerify(() => (strip = findNamed(app, "siteStrip")) !== undefined)
        compare(strip.mapToItem(app, 0, 0).y, 56)
        compare(strip.width, app.width)
        compare(strip.color, Qt.color("#f1f3f4")) // opaque: no page shows through
        compare(findNamed(strip, "site").text, data.site)
        compare(findNamed(strip, "padlock").visible, data.secure)
        compare(findNamed(strip, "notSecure").visible, !data.secure)
        tryCompare(webView, "height", app.height - 56 - strip.height)
        compare(webView.mapToItem(app, 0, 0).y, 56 + strip.height)
        compare(webView.view.height, webView.height)

        // Another page of the same other site keeps it; the start page's
        // origin removes it.
        fixture.navigate(webView.view, data.address + "#elsewhere")
        verify(findNamed(app, "siteStrip"))

        fixture.clearLog()
        const back = findNamed(strip, "backToStart")
        verify(back.visible)
        mouseClick(back)
        compare(fixture.log, ["load https://app.halvorn.test"])
        tryCompare(webView, "height", app.height - 56)
        compare(webView.mapToItem(app, 0, 0).y, 56)
        compare(findNamed(app, "siteStrip"), undefined)
    }
}
