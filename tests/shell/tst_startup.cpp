// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "base/console.h"
#include "shell/startup.h"
#include "shell/windowowner.h"
#include "support/fakes.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <stdexcept>

Q_IMPORT_QML_PLUGIN(HalvornPlugin)

using namespace halvorn;

namespace {

const QString advice = QStringLiteral(
    ". The application may not work as expected until you remove this component from its dependencies.");

} // namespace

class TstStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void desktopImplementationsRegisterInOrder();
    void failedRegistrationsWriteOneLineEachAndStartUpGoesOn_data();
    void failedRegistrationsWriteOneLineEachAndStartUpGoesOn();
    void launchReturnsBeforeTheFirstFrame();
    void withoutAWebViewImplementationTheScreenStillShows();
    void theWindowCarriesTheIconAtEveryLauncherSize();
    void theOwnersEngineReadsMyAppBeforeAnyWindow();
    void cleanupTestCase();

private:
    QStringList m_consoleLines;
    QStringList m_errorLines;
    std::unique_ptr<ConsoleCapture> m_capture;
    testing::PendingPermissionService *m_permissions = nullptr;
};

void TstStartup::initTestCase()
{
    m_capture = std::make_unique<ConsoleCapture>(
        [this](const QString &line) { m_consoleLines << line; }, [this](const QString &line) { m_errorLines << line; });
    auto permissions = std::make_unique<testing::PendingPermissionService>();
    m_permissions = permissions.get();
    PermissionService::setCurrent(std::move(permissions));
}

void TstStartup::cleanupTestCase()
{
    // Lets the screens' permission requests (camera, then storage) finish.
    for (int answer = 0; answer < 2; ++answer) {
        Q_EMIT m_permissions->answered(DevicePermissionStatus::granted);
        QTest::qWait(0);
    }
}

void TstStartup::desktopImplementationsRegisterInOrder()
{
    QQmlEngine engine;
    QStringList names;
    for (const Registration &registration : desktopRegistrations(engine))
        names << registration.implementationName;
    QCOMPARE(names,
        QStringList({QStringLiteral("DesktopFileSelector"), QStringLiteral("QtWebEngineWebView"),
            QStringLiteral("DesktopImagePicker")}));
}

void TstStartup::failedRegistrationsWriteOneLineEachAndStartUpGoesOn_data()
{
    QTest::addColumn<QList<bool>>("fails");
    QTest::addColumn<QStringList>("expectedLines");

    const auto line = [](const char *name, const char *error) -> QString {
        return QStringLiteral("`%1` threw an error: %2").arg(QLatin1String(name), QLatin1String(error)) + advice;
    };
    QTest::newRow("none fails") << QList<bool> {false, false, false} << QStringList();
    QTest::newRow("file selector fails") << QList<bool> {true, false, false}
                                         << QStringList {line("FileSelector", "no portal")};
    QTest::newRow("web view fails") << QList<bool> {false, true, false} << QStringList {line("WebView", "no engine")};
    QTest::newRow("all three fail") << QList<bool> {true, true, true}
                                    << QStringList {line("FileSelector", "no portal"), line("WebView", "no engine"),
                                           line("ImagePicker", "no gallery")};
}

void TstStartup::failedRegistrationsWriteOneLineEachAndStartUpGoesOn()
{
    QFETCH(QList<bool>, fails);
    QFETCH(QStringList, expectedLines);

    QStringList installed;
    const auto registration = [&](const char *name, const char *error, bool fail) {
        return Registration {QString::fromLatin1(name), [&installed, name, error, fail] {
                                 if (fail)
                                     throw std::runtime_error(error);
                                 installed << QString::fromLatin1(name);
                             }};
    };
    m_consoleLines.clear();
    registerPlatformImplementations({registration("FileSelector", "no portal", fails[0]),
        registration("WebView", "no engine", fails[1]), registration("ImagePicker", "no gallery", fails[2])});

    QCOMPARE(m_consoleLines, expectedLines);
    QStringList expectedInstalled;
    const char *names[] = {"FileSelector", "WebView", "ImagePicker"};
    for (int i = 0; i < 3; ++i)
        if (!fails[i])
            expectedInstalled << QString::fromLatin1(names[i]);
    QCOMPARE(installed, expectedInstalled);
}

void TstStartup::launchReturnsBeforeTheFirstFrame()
{
    testing::eventLog().clear();
    HostWindow window;
    launchMyApp(window);
    // Nothing is built yet: the root arrives on the next turn of the loop.
    QVERIFY(!window.rootObject());
    QVERIFY(testing::eventLog().isEmpty());
    QTRY_VERIFY(window.rootObject());
    QCOMPARE(testing::eventLog().value(0), QStringLiteral("request camera"));
}

void TstStartup::withoutAWebViewImplementationTheScreenStillShows()
{
    // No web view implementation was ever registered in this process.
    QVERIFY(!EmbeddedWebViewPlatform::current());
    m_errorLines.clear();
    HostWindow window;
    launchMyApp(window);
    QTRY_VERIFY(window.rootObject());

    QCOMPARE(m_errorLines,
        QStringList(
            QStringLiteral("Uncaught error: cannot create the web view: no web view implementation is registered")));
    auto *title = window.rootObject()->findChild<QQuickItem *>(QStringLiteral("title"));
    QVERIFY(title);
    QCOMPARE(title->property("text").toString(), QStringLiteral("Halvorn"));
    auto *webView = window.rootObject()->findChild<EmbeddedWebView *>(QStringLiteral("webView"));
    QVERIFY(webView);
    QVERIFY(!webView->view());
    QTRY_VERIFY(window.isExposed());
}

void TstStartup::theWindowCarriesTheIconAtEveryLauncherSize()
{
    HostWindow window;
    const QIcon icon = window.icon();
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QVERIFY2(icon.availableSizes().contains(QSize(size, size)), qPrintable(QString::number(size)));
        const QImage image = icon.pixmap(QSize(size, size), 1.0).toImage();
        QCOMPARE(image.size(), QSize(size, size));
        // An icon file missing from the resources draws nothing; the tile's
        // indigo fills the middle row between its left edge and the H.
        QCOMPARE(image.pixelColor(size / 8 + 1, size / 2).name(), QStringLiteral("#3f51b5"));
    }
}

QTEST_MAIN(TstStartup)
// The owner is made before the scene graph is chosen, which the first window
// fixes, and its engine reads MyApp meanwhile: it makes no window until the
// main one is asked for, and its engine finds Halvorn's modules by itself. A
// read that began without them would fail, and the main window would be
// handed the same failure.
void TstStartup::theOwnersEngineReadsMyAppBeforeAnyWindow()
{
    const QWindowList before = QGuiApplication::allWindows();
    WindowOwner windows;
    QCOMPARE(QGuiApplication::allWindows(), before);
    QQmlComponent myApp(&windows.engine(), myAppUrl(), QQmlComponent::Asynchronous);
    QTRY_VERIFY2(!myApp.isLoading(), "MyApp is still being read");
    QVERIFY2(myApp.isReady(), qPrintable(myApp.errorString()));
    QCOMPARE(QGuiApplication::allWindows(), before);

    HostWindow &main = windows.openMainWindow();
    QCOMPARE(windows.openWindows(), QList<QWindow *> {&main});
}

#include "tst_startup.moc"
