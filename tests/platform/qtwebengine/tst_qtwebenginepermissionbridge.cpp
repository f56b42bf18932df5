// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

// The bridge between the engine's permission requests and the page-permission
// handler: what each engine feature asks the handler for, and what the
// engine is told. The end-to-end tests see only grant or deny; the resource
// lists and the features without a resource kind show here.

#include "platform/qtwebengine/qtwebengineview.h"
#include "support/fakes.h"

#include <QAction>
#include <QCoro/QCoroSignal>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <QtWebEngineQuick>

#include <memory>
#include <stdexcept>

using namespace halvorn;
using halvorn::testing::FakeWebViewHost;
using namespace Qt::StringLiterals;

namespace {

using enum WebPermissionResource;
using Resources = QList<WebPermissionResource>;

QCoro::Task<std::optional<WebPermissionResponse>> answerWith(std::optional<WebPermissionResponse> response)
{
    co_return response;
}

QCoro::Task<std::optional<WebPermissionResponse>> failingAnswer()
{
    throw std::runtime_error("the handler's task broke");
    co_return std::nullopt;
}

// Answers only once `gate` is triggered, as a handler that waits for the
// user. (QCoro 0.8 awaits a private signal, such as objectNameChanged, through
// a null reference, which UBSan stops.)
QCoro::Task<std::optional<WebPermissionResponse>> answerWhenOpened(
    QAction &gate, bool &answered, WebPermissionResponse response)
{
    co_await qCoro(&gate, &QAction::triggered);
    answered = true;
    co_return response;
}

// The screen's side of the bridge: requests go to one handler, as the
// screen's web view passes them on.
FakeWebViewHost hostWith(PagePermissionHandler handler)
{
    WebViewCreation creation;
    creation.onPermissionRequest = std::move(handler);
    return FakeWebViewHost(std::move(creation));
}

} // namespace

class TstQtWebEnginePermissionBridge : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // A real view, for the numbers of the engine's Feature enum.
        QQmlComponent component(&m_engine);
        component.setData("import QtWebEngine\nWebEngineView {}", QUrl());
        m_view.reset(component.create());
        QVERIFY2(m_view, qPrintable(component.errorString()));
    }

    void featuresReachTheHandler_data()
    {
        QTest::addColumn<QByteArray>("feature");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<Resources>("asked");
        QTest::addColumn<bool>("granted");

        QTest::newRow("microphone") << "MediaAudioCapture"_ba << u"grant"_s << Resources {MICROPHONE} << true;
        QTest::newRow("camera") << "MediaVideoCapture"_ba << u"grant"_s << Resources {CAMERA} << true;
        QTest::newRow("camera and microphone")
            << "MediaAudioVideoCapture"_ba << u"grant"_s << Resources {MICROPHONE, CAMERA} << true;
        QTest::newRow("location") << "Geolocation"_ba << u"grant"_s << Resources {GEOLOCATION} << true;
        QTest::newRow("notifications") << "Notifications"_ba << u"grant"_s << Resources {NOTIFICATIONS} << true;
        QTest::newRow("denied") << "MediaAudioVideoCapture"_ba << u"deny"_s << Resources {MICROPHONE, CAMERA} << false;
        // The engine takes one decision for the feature: granting part of it
        // is no grant.
        QTest::newRow("granted for less than asked")
            << "MediaAudioVideoCapture"_ba << u"grant camera"_s << Resources {MICROPHONE, CAMERA} << false;
        // A request left undecided would block the page's later media
        // requests.
        QTest::newRow("no response") << "MediaVideoCapture"_ba << u"none"_s << Resources {CAMERA} << false;
        // A handler that fails still leaves a decision: a refusal.
        QTest::newRow("handler throws") << "MediaVideoCapture"_ba << u"throws"_s << Resources {CAMERA} << false;
        QTest::newRow("handler's task fails")
            << "MediaVideoCapture"_ba << u"task fails"_s << Resources {CAMERA} << false;
        // No resource kind: refused without asking the handler.
        QTest::newRow("screen capture") << "DesktopVideoCapture"_ba << u"grant"_s << Resources {} << false;
        QTest::newRow("screen and audio capture")
            << "DesktopAudioVideoCapture"_ba << u"grant"_s << Resources {} << false;
    }

    void featuresReachTheHandler()
    {
        QFETCH(QByteArray, feature);
        QFETCH(QString, reply);
        QFETCH(Resources, asked);
        QFETCH(bool, granted);

        QList<WebPermissionRequest> requests;
        FakeWebViewHost host = hostWith([&](QObject *, WebPermissionRequest request) {
            requests.append(request);
            if (reply == u"throws")
                throw std::runtime_error("the handler broke");
            if (reply == u"task fails")
                return failingAnswer();
            if (reply == u"none")
                return answerWith(std::nullopt);
            if (reply == u"grant camera")
                return answerWith(WebPermissionResponse {WebPermissionAction::GRANT, {CAMERA}});
            const auto action = reply == u"grant" ? WebPermissionAction::GRANT : WebPermissionAction::DENY;
            return answerWith(WebPermissionResponse {action, request.resources});
        });
        QtWebEnginePermissionBridge bridge(host, *m_view);
        QSignalSpy decisions(&bridge, &QtWebEnginePermissionBridge::featurePermissionDecided);
        const QMetaEnum features = m_view->metaObject()->enumerator(m_view->metaObject()->indexOfEnumerator("Feature"));
        const int featureValue = features.keyToValue(feature.constData());
        QVERIFY(featureValue >= 0);
        const QUrl origin(u"https://app.halvorn.test/"_s);

        bridge.featurePermissionRequested(origin, featureValue);

        if (asked.isEmpty()) {
            QCOMPARE(requests.size(), 0);
        } else {
            QCOMPARE(requests.size(), 1);
            QCOMPARE(requests.first().origin, origin.toString());
            QCOMPARE(requests.first().resources, asked);
        }
        // Decided before the call returns: nothing is left pending.
        QCOMPARE(decisions.size(), 1);
        QCOMPARE(decisions.first(), QVariantList({origin, featureValue, granted}));
    }

    // The page may close while its request waits for the user: the answer
    // that comes after the bridge is gone must not reach it.
    void aLateAnswerReachesOnlyALiveBridge_data()
    {
        QTest::addColumn<bool>("bridgeGone");
        QTest::newRow("bridge alive") << false;
        QTest::newRow("bridge gone") << true;
    }

    void aLateAnswerReachesOnlyALiveBridge()
    {
        QFETCH(bool, bridgeGone);

        QAction gate;
        bool asked = false, answered = false;
        FakeWebViewHost host = hostWith([&](QObject *, WebPermissionRequest request) {
            asked = true;
            return answerWhenOpened(
                gate, answered, WebPermissionResponse {WebPermissionAction::GRANT, request.resources});
        });
        auto bridge = std::make_unique<QtWebEnginePermissionBridge>(host, *m_view);
        QList<bool> decisions;
        connect(bridge.get(), &QtWebEnginePermissionBridge::featurePermissionDecided, this,
            [&](const QUrl &, int, bool granted) { decisions.append(granted); });
        const int camera = m_view->metaObject()
                               ->enumerator(m_view->metaObject()->indexOfEnumerator("Feature"))
                               .keyToValue("MediaVideoCapture");

        bridge->featurePermissionRequested(QUrl(u"https://app.halvorn.test/"_s), camera);
        QVERIFY(asked);
        QVERIFY(decisions.isEmpty());
        if (bridgeGone)
            bridge.reset();
        gate.trigger();

        QTRY_VERIFY(answered);
        QCOMPARE(decisions, bridgeGone ? QList<bool> {} : QList<bool> {true});
    }

private:
    QQmlEngine m_engine;
    std::unique_ptr<QObject> m_view;
};

int main(int argc, char *argv[])
{
    // The engine must be set up before the application object exists.
    QtWebEngineQuick::initialize();
    QGuiApplication application(argc, argv);
    TstQtWebEnginePermissionBridge test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qtwebenginepermissionbridge.moc"
