// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

// Creating the Qt WebEngine view and carrying out the settings record on it:
// what the view cannot honour is refused, and a refused creation leaves
// nothing behind on the screen's item.

#include "engine/qtwebengine/qtwebengineview.h"
#include "support/fakes.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWebEngineProfile>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <QtWebEngineQuick>

#include <algorithm>
#include <memory>
#include <stdexcept>

Q_IMPORT_QML_PLUGIN(HalvornPlugin)

using namespace halvorn;
using halvorn::testing::FakeWebViewHost;
using namespace Qt::StringLiterals;

namespace {

// The screen's side of the view: an item of a QML engine, as the screen's
// web view is, that starts on a blank page with `settings`.
FakeWebViewHost hostIn(QQmlEngine &engine, WebViewSettings settings)
{
    WebViewCreation creation;
    creation.startRequest.url = QUrl(u"about:blank"_s);
    creation.settings = std::move(settings);
    return FakeWebViewHost(std::move(creation), &engine);
}

SettingsRecord withEntry(const QString &key, const QVariant &value)
{
    SettingsRecord record = WebViewSettings().toRecord();
    for (auto &entry : record)
        if (entry.first == key)
            entry.second = value;
    return record;
}

// Stands in for the engine's view: the properties the settings are applied
// to, less the one named `missing`.
QByteArray viewSource(const QByteArray &missing)
{
    QByteArray settings;
    for (const char *name : {"javascriptEnabled", "javascriptCanOpenWindows", "playbackRequiresUserGesture",
             "localContentCanAccessFileUrls", "localContentCanAccessRemoteUrls", "showScrollBars"})
        if (missing != name)
            settings += "property bool "_ba + name + '\n';
    QByteArray source = "import QtQuick\nQtObject {\n";
    if (missing != "backgroundColor")
        source += "property color backgroundColor\n";
    if (missing != "settings")
        source += "property QtObject settings: QtObject {\n" + settings + "}\n";
    return source + "}\n";
}

} // namespace

class TstQtWebEngineView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_engine.addImportPath(u"qrc:/qt/qml"_s); }

    void createsTheViewInTheHost()
    {
        WebViewSettings settings;
        settings.transparentBackground = true;
        FakeWebViewHost host = hostIn(m_engine, settings);

        // The engine starts as the loop turns (in a window, once it shows).
        QtWebEngineWebView platform;
        platform.createView(host);
        QTRY_VERIFY(host.attached);
        QCOMPARE(host.attached->parentItem(), &host.item());
        // Beside the view, above it, where screen readers find them rather
        // than inside the view, which shows them only the page: the loaders
        // of the notices about a failed load and the profile, the loading bar
        // and the loader of the page's extras.
        const QList<QQuickItem *> children = host.item().childItems();
        QCOMPARE(children.size(), 5);
        QCOMPARE(children[0], host.attached);
        QVERIFY(std::any_of(
            children.begin(), children.end(), [](const QQuickItem *child) { return child->inherits("QQuickLoader"); }));
        for (const QQuickItem *child : children.mid(1))
            QVERIFY(child->z() > host.attached->z());
        QCOMPARE(host.attached->property("backgroundColor").value<QColor>(), QColor(Qt::transparent));
        const QObject *engineSettings = host.attached->property("settings").value<QObject *>();
        QVERIFY(engineSettings);
        QCOMPARE(engineSettings->property("javascriptCanOpenWindows").toBool(), false);
        QCOMPARE(engineSettings->property("javascriptCanAccessClipboard").toBool(), true);
        // The view had Halvorn's profile before anything read its settings:
        // a view that reads them first is given the engine's default profile,
        // which the engine then makes and starts beside Halvorn's for nothing.
        // That profile is tied to a QML context only when a view takes it.
        QVERIFY(host.attached->property("profile").value<QObject *>());
        QVERIFY(host.attached->property("profile").value<QObject *>() != QQuickWebEngineProfile::defaultProfile());
        QVERIFY(!qmlContext(QQuickWebEngineProfile::defaultProfile()));
    }

    // A record the view cannot honour stops the creation, and nothing made
    // for the view stays on the host's item.
    void aRefusedCreationLeavesNothingBehind()
    {
        WebViewSettings settings;
        settings.supportZoom = false;
        FakeWebViewHost host = hostIn(m_engine, settings);

        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, QtWebEngineWebView().createView(host));

        QVERIFY(!host.attached);
        QCOMPARE(host.item().childItems(), QList<QQuickItem *> {});
        QCOMPARE(host.item().children(), QObjectList {});
    }

    void refusesValuesItCannotHonour_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");

        QTest::newRow("page loads hooked") << u"useShouldOverrideUrlLoading"_s << QVariant(true);
        QTest::newRow("fetches intercepted") << u"useShouldInterceptFetchRequest"_s << QVariant(true);
        QTest::newRow("no context menu") << u"disableContextMenu"_s << QVariant(true);
        QTest::newRow("no zoom") << u"supportZoom"_s << QVariant(false);
        QTest::newRow("custom schemes") << u"resourceCustomSchemes"_s << QVariant(QStringList {u"app"_s});
        QTest::newRow("content blockers") << u"contentBlockers"_s << QVariant(QStringList {u"ads"_s});
        QTest::newRow("mobile content") << u"preferredContentMode"_s << QVariant(1);
    }

    void refusesValuesItCannotHonour()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);

        const SettingsRecord record = withEntry(key, value);
        QVERIFY(record != WebViewSettings().toRecord());

        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, QtWebEngineSettings::fromRecord(record));
    }

    void refusesAnUnknownSetting()
    {
        SettingsRecord record = WebViewSettings().toRecord();
        record.append({u"pinchToZoom"_s, true});

        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, QtWebEngineSettings::fromRecord(record));
    }

    // Every setting lands on a property of the engine's view; one the view
    // lacks is refused rather than left as a property nothing reads.
    void refusesAViewLackingAProperty_data()
    {
        QTest::addColumn<QByteArray>("missing");

        QTest::newRow("none") << QByteArray();
        QTest::newRow("a setting") << "javascriptCanOpenWindows"_ba;
        QTest::newRow("the last setting") << "showScrollBars"_ba;
        QTest::newRow("the background") << "backgroundColor"_ba;
        QTest::newRow("the settings") << "settings"_ba;
    }

    void refusesAViewLackingAProperty()
    {
        QFETCH(QByteArray, missing);

        QQmlComponent component(&m_engine);
        component.setData(viewSource(missing), QUrl());
        std::unique_ptr<QObject> view(component.create());
        QVERIFY2(view, qPrintable(component.errorString()));
        const QtWebEngineSettings settings = QtWebEngineSettings::fromRecord(WebViewSettings().toRecord());

        if (missing.isEmpty()) {
            settings.applyTo(*view);
            const QObject *engineSettings = view->property("settings").value<QObject *>();
            QCOMPARE(engineSettings->property("javascriptEnabled").toBool(), true);
            QCOMPARE(engineSettings->property("showScrollBars").toBool(), true);
            QCOMPARE(view->property("backgroundColor").value<QColor>(), QColor(Qt::white));
        } else {
            QVERIFY_THROWS_EXCEPTION(std::invalid_argument, settings.applyTo(*view));
        }
    }

private:
    QQmlEngine m_engine;
};

int main(int argc, char *argv[])
{
    // The engine must be set up before the application object exists.
    QtWebEngineQuick::initialize();
    QGuiApplication application(argc, argv);
    TstQtWebEngineView test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qtwebengineview.moc"
